/*
 * Fills one worksheet through CXLEzAutomation from a ReportValues record, then saves it. Write
 * calls the section writers in a fixed order and passes one running row by reference: each section
 * starts on that row and leaves it on the row after its last cell, so the order of calls in Write
 * is the order of the sheet. Label/value pairs go through the sheet's own row (sheet_.row) and its
 * WriteLabel calls, while tables go through SetText at explicit cells, so each writer copies the
 * running row into sheet_.row before its labels and reads it back after them. WriteImages records
 * the first picture that did not go in, and WriteExcelWorkbook then does not save.
 */
#include "ostaline/records/reports/ostaExcelReport.h"

#include <algorithm>
#include <exception>

#include "framework/util/hcMessages.h"
#include "platform/text/cp1252.h"
#include "platform/xlsx/picture_file.h"

namespace {

// The header fills rows 1 to kHeaderRows, and the next section always starts on row kHeaderRows +
// 1 = 26.
constexpr int kHeaderRows = 25;

}  // namespace

// Starts at row 1, and every later section picks up the row the one before it left.
void ostaExcelReport::Write(const std::vector<std::string>& pageImages) {
    int row = 1;
    WriteHeader(row);
    WriteTransitionTable(row);
    WriteExcelPlan(row);
    WriteContactPart(row);
    WriteExcelTravel(row);
    WriteImages(row, pageImages);
}

void ostaExcelReport::WriteHeader(int& row) {
    const ReportValues& v = values_;
    static const char* const kPlanLabels[kReportPlanTexts] = {
        "COMPANY", "STATION", "CIRCUIT", "MANUFACTURER", "MODEL", "SN", "OPERATOR", "COMMENT1", "COMMENT2"};
    // The header's labels advance sheet_.row themselves; the running row is not read back from it
    // afterwards.
    sheet_.row = row;
    // A file name is bytes: written as UTF-8 whatever it holds.
    sheet_.WriteLabelValue("FILENAME", platform::ToValidUtf8(v.fileName), true);
    sheet_.WriteLabelValue("PROGRAM VERSION", v.programVersion);
    sheet_.WriteLabelValue("DATE", ReportFormat("%s %s", v.shotDate.c_str(), v.shotTime.c_str()));
    sheet_.WriteLabelValue("DISTANCE UNIT", v.distanceUnit);
    sheet_.WriteLabelValue("VELOCITY UNIT", v.velocityUnit);
    for (int i = 0; i < kReportPlanTexts; ++i) sheet_.WriteLabelValue(kPlanLabels[i], v.planTexts[i]);
    sheet_.WriteLabelValue("TEST TYPE", ReportTestTypeName(v.shotType));
    sheet_.WriteLabelValue("RESISTOR", v.hasResistor ? "1" : "0");
    sheet_.WriteLabelValue("TRAVEL OVERRIDE", v.plan.ManualStrokeOn(v.displayFactor) ? "1" : "0");
    sheet_.WriteLabelValue("STATIC RESISTANCE", StaticResistanceText(v));
    sheet_.WriteLabelValue("TEST CURRENT", TestCurrentText(v));
    // Three touch/wipe pairs for channels 1 to 3. Each text is empty unless the shot is a slow
    // close with travel and a contact on that channel.
    for (int k = 1; k <= 3; ++k) {
        sheet_.WriteLabelValue(ReportFormat("SLOW CLOSE TOUCH%d", k), SlowCloseTouchText(v, k));
        sheet_.WriteLabelValue(ReportFormat("SLOW CLOSE WIPE1%d", k), SlowCloseWipeText(v, k));
    }
    // Set to the fixed row rather than taken from sheet_.row, so the sections below start at the
    // same place whatever the header wrote.
    row = kHeaderRows + 1;
}

void ostaExcelReport::WriteTransitionTable(int& row) {
    const ReportValues& v = values_;
    // Only the Ostaline form of a device-series shot gets this table; for any other shot the
    // running row is left unchanged.
    if (v.form != ReportForm::Ostaline || !v.plan.deviceSeriesShot) return;
    SetText(row, 1, "V2/V3 Transition Times");
    SetText(row + 1, 1, "Transition");
    SetText(row + 1, 2, "V2");
    SetText(row + 1, 3, "V3");
    // Five rows: the title, the headings, then T1 to T3 from the first three entries of
    // v2Transitions and v3Transitions. Starting at row 26, the title goes on 26, the headings on
    // 27, T1-T3 on 28-30, and the next section starts on 31.
    for (int i = 1; i <= 3; ++i) {
        const int r = row + 1 + i;
        SetText(r, 1, ReportFormat("T%d:", i));
        SetText(r, 2, ReportFormat("%3.2lf ms", v.v2Transitions[i - 1]));
        SetText(r, 3, ReportFormat("%3.2lf ms", v.v3Transitions[i - 1]));
    }
    row += 5;
}

void ostaExcelReport::WriteExcelPlan(int& row) {
    const ReportValues& v = values_;
    sheet_.row = row;
    // Each limit is written as a number that PlanLimits has already scaled for display and passed
    // through PlanNumber.
    for (const ReportLimit& limit : PlanLimits(v)) sheet_.WriteLabelDouble(limit.name, limit.value);
    sheet_.WriteLabelValue(v.form == ReportForm::Ostaline ? "manualstroke" : "Manual Override", ManualStrokeText(v));
    sheet_.WriteLabelValue("rotaryencoder", PlanEncoderText(v));
    // The four operation-point texts are listed only for a single-operation shot.
    if (v.IsSingle()) {
        static const char* const kPointLabels[4] = {"openap1", "openap2", "closeap1", "closeap2"};
        for (int i = 0; i < 4; ++i) sheet_.WriteLabelValue(kPointLabels[i], v.planPointTexts[i]);
    }
    // Leaves one blank row after the last label.
    row = sheet_.row + 1;
}

void ostaExcelReport::WriteContactPart(int& row) {
    const ReportValues& v = values_;
    const bool resistors = v.hasResistor != 0;
    switch (v.shotType) {
    case kReportTestOpen:
    case kReportTestClose: {
        // A single open or close writes the probe time, then the main contact table with its WIPE
        // column. When there are resistors, it adds the resistor table (no wipe) and on-time table
        // 1.
        const int kind = v.shotType == kReportTestOpen ? kReportOpen : kReportClose;
        sheet_.row = row;
        sheet_.WriteLabelValue("PROBE TIME", ReportFormat("%3.3lf (ms)", v.probeTime));
        row = sheet_.row;
        WriteExcelContactTable(row, kind, false, true);
        if (resistors) {
            WriteExcelContactTable(row, kind, true, false);
            WriteExcelOnTimeTable(row, 1);
        }
        break;
    }
    case kReportTestOpenClose:
    case kReportTestCloseOpen: {
        // The two operations are ordered by startsClosed, not by the test type: a shot that starts
        // closed lists OPEN first, and any other lists CLOSE first.
        const int first = v.startsClosed ? kReportOpen : kReportClose;
        const int second = first == kReportOpen ? kReportClose : kReportOpen;
        // The main contacts come first. The resistor pass runs only when the shot has resistors,
        // and it writes on-time table 1 instead of 0.
        for (bool resistor : {false, true}) {
            if (resistor && !resistors) break;
            WriteExcelContactTable(row, first, resistor, false);
            WriteExcelContactTable(row, second, resistor, false);
            WriteExcelOnTimeTable(row, resistor ? 1 : 0);
        }
        break;
    }
    case kReportTestOpenCloseOpen:
        // O-C-O writes three operation tables per pass, then two on-time tables: 0 and 2 for the
        // main contacts, 1 and 3 for the resistors.
        for (bool resistor : {false, true}) {
            if (resistor && !resistors) break;
            WriteExcelContactTable(row, kReportOpen, resistor, false);
            WriteExcelContactTable(row, kReportClose, resistor, false);
            WriteExcelContactTable(row, kReportSecondOpen, resistor, false);
            WriteExcelOnTimeTable(row, resistor ? 1 : 0);
            WriteExcelOnTimeTable(row, resistor ? 3 : 2);
        }
        break;
    default:  // SLOW CLOSE and STATIC RESISTANCE have no contact tables
        break;
    }
}

void ostaExcelReport::WriteExcelContactTable(int& row, int kind, bool resistor, bool wipe) {
    const ReportValues& v = values_;
    const bool single = v.IsSingle();
    // Layout: the title, one blank row, the headings, one row per contact, then the delta line.
    // Starting at row 40 with three contacts, the title is on 40, the headings on 42, the contacts
    // on 43-45 and the delta on 46, and the running row ends on 47.
    SetText(row, 1, ContactSectionTitle(kind, resistor));
    row += 2;
    static const char* const kHeadings[4] = {"CHANNEL", "P/F", "TIME", "CYCLE"};
    for (int column = 1; column <= 4; ++column) SetText(row, column, kHeadings[column - 1]);
    // The BOUNCE heading appears only for shots without resistors, and the WIPE heading only for
    // single-operation shots.
    if (!v.hasResistor) SetText(row, 5, "BOUNCE");
    if (single) SetText(row, 6, "WIPE");
    ++row;
    for (const ReportContact& contact : v.contacts) {
        SetText(row, 1, ReportFormat("%d", contact.channel));
        const ContactTimeReading reading = ReadContactTime(v, contact, kind, resistor);
        // The P/F cell is blank for resistor tables, for multi-operation shots, and for times the
        // shot does not call for (an empty mark).
        SetText(row, 2, resistor || !single || !*reading.mark ? " " : reading.mark);
        SetText(row, 3, reading.time);
        SetText(row, 4, reading.cycles);
        if (single && !v.hasResistor) SetText(row, 5, BounceText(contact, kind));
        // Wipe values are written only when the caller asks for them, which happens only for the
        // main table of a single open or close.
        if (single && wipe) SetText(row, 6, WipeText(v, contact, kind));
        ++row;
    }
    // The delta line gives the spread of the section's times; its P/F is appended only for
    // single-operation shots.
    const SpreadReading spread = ReadSectionSpread(v, kind, resistor);
    SetText(row, 1,
            single ? ReportFormat("Delta Time(ms): %s  (P/F) = %s", spread.text.c_str(), spread.mark)
                   : ReportFormat("Delta Time(ms): %s", spread.text.c_str()));
    ++row;
}

void ostaExcelReport::WriteExcelOnTimeTable(int& row, int k) {
    const ReportValues& v = values_;
    sheet_.row = row;
    // The title is written as a label with an empty value so that the sheet's row moves past it;
    // the headings go on the next row.
    sheet_.WriteLabelValue(OnTimeTitle(v, k), "");
    row = sheet_.row + 1;
    static const char* const kHeadings[4] = {"CHANNEL", "P/F", "TIME", "CYCLE"};
    for (int column = 1; column <= 4; ++column) SetText(row, column, kHeadings[column - 1]);
    ++row;
    for (const ReportContact& contact : v.contacts) {
        const OnTimeRow cells = OnTimeRowOf(v, contact, k);
        // Here the channel is padded to width 2, unlike in the contact tables.
        SetText(row, 1, ReportFormat("%2d", contact.channel));
        SetText(row, 2, cells.mark);
        SetText(row, 3, cells.time);
        SetText(row, 4, cells.cycles);
        ++row;
    }
}

void ostaExcelReport::WriteExcelTravel(int& row) {
    const ReportValues& v = values_;
    const bool single = v.IsSingle();
    sheet_.row = row;
    sheet_.WriteLabelInt(static_cast<int>(v.travels.size()));
    if (!single) {
        // Multi-operation shots list the peak-to-peak range of each travel as T1, T2, ..., scaled
        // by displayFactor into the distance unit.
        sheet_.WriteLabelValue("CHANNEL", "PEAK TO PEAK");
        for (std::size_t i = 0; i < v.travels.size(); ++i) {
            sheet_.WriteLabelValue(
                ReportFormat("T%d", static_cast<int>(i + 1)),
                ReportFormat("%3.3lf %s", v.travels[i].travelRange * v.displayFactor, v.distanceUnit.c_str()));
        }
    }
    sheet_.WriteLabelValue("DELAY", DelayText(v));
    sheet_.WriteLabelValue("INSERTION RESISTOR", InsertionResistorText(v));
    // Single-operation shots get the full travel table after the delay and resistor lines. When
    // the plan applies a velocity formula, its text follows.
    if (single) {
        row = sheet_.row + 1;
        WriteExcelTravelTable(row);
        // The table is written cell by cell, so the sheet's own row is moved past it here, leaving
        // one blank row below.
        sheet_.row = row + 1;
        const std::string velocity = TravelVelocityText(v);
        if (!velocity.empty())
            sheet_.WriteLabelValue(v.form == ReportForm::Ostaline ? "Manual Override" : "VELOCITY", velocity);
    }
    sheet_.WriteLabelValue("ROTARY ENCODER", TravelEncoderText(v));
    if (single) {
        sheet_.WriteLabelValue("AP1", v.operationPointTexts[0]);
        sheet_.WriteLabelValue("AP2", v.operationPointTexts[1]);
    }
    // Writes the shot length, V1, initiator current and trigger rows under their Excel labels.
    for (const ReportItem& item : TravelClosingItems(v)) sheet_.WriteLabelValue(item.excelLabel, item.text);
    if (single) sheet_.WriteLabelValue("CURRENT PROBE TIME", ReportFormat("%3.3lf", v.probeTime));
    row = sheet_.row + 1;
}

void ostaExcelReport::WriteExcelTravelTable(int& row) {
    const ReportValues& v = values_;
    static const char* const kHeadings[11] = {"CHANNEL",        "TRAVEL",        "TRAVEL P/F",       "VELOCITY",
                                              "VELOCITY P/F",   "OVERTRAVEL",    "OVERTRAVEL P/F",   "BOUNCEBACK",
                                              "BOUNCEBACK P/F", "ACTUAL STROKE", "ACTUAL STROKE P/F"};
    for (int column = 1; column <= 11; ++column) SetText(row, column, kHeadings[column - 1]);
    ++row;
    const double f = v.displayFactor;
    const char* distance = v.distanceUnit.c_str();
    // TravelMark gives ' ' when pass/fail checking is off, else 'P' or 'F'.
    const auto mark = [&](int pass) { return std::string(1, TravelMark(v, pass)); };
    for (std::size_t i = 0; i < v.travels.size(); ++i) {
        const ReportTravel& t = v.travels[i];
        // With the manual stroke override on, TRAVEL shows the plan's manual value for every row,
        // while ACTUAL STROKE (column 10) keeps the measured stroke.
        const double travel = v.plan.ManualStrokeOn(v.displayFactor) ? v.plan.manualStrokeValue : t.stroke;
        // Column 1 holds the travel's position 1, 2, ... as a number, not a contact channel.
        sheet_.SetCellInt(row, static_cast<int>(i + 1));
        SetText(row, 2, ReportFormat("%2.2lf %s", travel * f, distance));
        SetText(row, 3, mark(t.shownStrokePass));
        // Velocity is written as stored and is not multiplied by displayFactor.
        SetText(row, 4, ReportFormat("%2.2lf %s", t.velocity, v.velocityUnit.c_str()));
        SetText(row, 5, mark(t.velocityPass));
        SetText(row, 6, ReportFormat("%2.2lf %s", t.overtravel * f, distance));
        SetText(row, 7, mark(t.overtravelPass));
        SetText(row, 8, ReportFormat("%2.2lf %s", t.bounceBack * f, distance));
        SetText(row, 9, mark(t.bounceBackPass));
        SetText(row, 10, ReportFormat("%2.2lf %s", t.stroke * f, distance));
        SetText(row, 11, mark(t.strokePass));
        ++row;
    }
}

void ostaExcelReport::WriteImages(int& row, const std::vector<std::string>& pageImages) {
    int n = 0;
    // Each image takes one skipped row, its label, one blank row, then the picture.
    for (const std::string& image : pageImages) {
        row += 1;
        SetText(row, 1, ReportFormat("Image # %02d", ++n));
        row += 2;
        // Example: a picture anchored on row 100 whose last row is 180 spans 81 rows, more than
        // kImageRows, so the next label goes on row 182. A shorter picture still advances the row
        // by 60.
        int rows = kImageRows;
        if (sheet_.InsertPicture(image, 1, row)) {
            // A tall page image covers more than the usual rows: the next one starts below it.
            const CXLAutomation& automation = *sheet_.automation;
            if (automation.worksheet && !automation.worksheet->Pictures().empty())
                rows = std::max(rows, automation.worksheet->Pictures().back().LastRow() - row + 1);
        } else if (failure_.empty()) {
            std::string reason;
            platform::xlsx::ReadPictureFile(image, &reason);
            failure_ = "The page picture " + platform::NameForDisplay(image) + " is not in the workbook" +
                       (reason.empty() ? std::string() : ": " + reason);
        }
        row += rows;
    }
}

bool WriteExcelWorkbook(const ReportValues& values, const std::string& path,
                        const std::vector<std::string>& pageImages, std::string* failure) {
    // Declared before the report, which holds a reference to it, so the sheet outlives the report.
    CXLEzAutomation sheet;
    bool saved = false;
    try {
        ostaExcelReport report(values, sheet);
        report.Write(pageImages);
        // A missing page picture stops the save, so a workbook without it is never written and
        // saved stays false.
        if (!report.Failure().empty()) {
            if (failure) *failure = report.Failure();
        } else {
            saved = sheet.SaveAs(path, failure);
        }
    } catch (const std::exception&) {
        return false;
    }
    // Quits the automation application only when one is present.
    if (sheet.automation->application) sheet.Quit();
    return saved;
}

std::string ExcelExportFailedText(const std::string& failure) {
    // Two carriage returns put the reason on its own line below kExcelExportFailed.
    return failure.empty() ? std::string(kExcelExportFailed) : std::string(kExcelExportFailed) + "\r\r" + failure;
}

int WriteExcelReport(const ReportValues& values, const std::string& path, const std::vector<std::string>& pageImages) {
    std::string failure;
    // Returns 1 or 0 for callers that want an int. Unlike WriteExcelWorkbook, it tells the user
    // through ShowWarning when the file was not written.
    if (WriteExcelWorkbook(values, path, pageImages, &failure)) return 1;
    ShowWarning("%s", ExcelExportFailedText(failure).c_str());
    return 0;
}
