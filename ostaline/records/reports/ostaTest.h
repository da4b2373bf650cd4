#pragma once
// Ostaline's test object: the test base of a document joined with a whole
// shot record and the analysis of that record. It loads and saves the three
// kinds of file Ostaline knows (a .set plan of 5516 or 256 bytes, a .dat shot,
// an instrument-native shot), gives the Open Test browser its row, and fills
// the values of the XML and Excel reports.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaReportingTest.h"
#include "ostaline/records/reports/ostaTestHost.h"
#include "ostaline/records/reports/ostaXmlReport.h"

class ostaTest : public ostaReportingTest, public ostaGlobals {
public:
    ostaTest() = default;
    ~ostaTest() override = default;

    // A plan in planMode (a 256-byte file is a device plan), else a shot:
    // instrument-native or .dat; the shot is then analysed into results.
    // 0 when the file cannot be read (the readers tell the user why).
    int Load(const std::string& path) override;
    // The same from the file's whole content; path names the file (the
    // channels of a shot are read from the file again later).
    int Load(std::span<const std::uint8_t> bytes, const std::string& path);
    // A plan in planMode; a shot: with saveAs the current file is copied to
    // path first, then the plan inside the shot file is rewritten and path
    // becomes the test's file. 0 when the copy or the rewrite failed. A plan
    // saved in the compact form goes only where mayWriteCompactPlan agrees,
    // and then holds what its file holds.
    int Save(const std::string& path, bool saveAs) override;

    // The Open Test browser's row of a shot file, TAB-separated: name, date,
    // type, station, circuit, manufacturer, model. The record is overwritten.
    // 0 for files that are no shot.
    int GetShotSummary(const std::string& shotPath, std::string& row);
    int GetShotSummary(std::span<const std::uint8_t> bytes, const std::string& shotPath, std::string& row);
    // "OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"; else empty.
    std::string GetTestTypeName() const;
    // Reads an instrument-native shot into the record; 0 when the file is
    // not one (or is damaged, which is told).
    int ImportDeviceShot(const std::string& shotPath);

    // The report values of the record, its analysis and the program's settings.
    void FillReportValues(ReportValues& values) override;

    std::uint32_t planMode = 0;           // the object holds a plan, not a shot
    // Asked before a plan is saved in the compact form, with the plan and the
    // path; false writes nothing. The program's check of what that form
    // changes; unset, the plan is written as the form holds it.
    std::function<bool(const TestPlanRecord& plan, const std::string& path)> mayWriteCompactPlan;
    ShotResults results;                  // the analysis of the record

protected:
    // The XML report analyses the record afresh.
    void PrepareXmlReport() override;

private:
    enum class NativeRead { NotNative, Damaged, Read };
    // The test and the shot take the file's name and path.
    void TakeFileName(const std::string& shotPath);
    // A damaged file is told to the user only with tell.
    NativeRead ReadDeviceShot(std::span<const std::uint8_t> bytes, const std::string& shotPath, bool tell);
};

// The short name of a test type 0-6, as the browser and the grids show it.
std::string ShortTestTypeName(std::uint32_t shotType);
