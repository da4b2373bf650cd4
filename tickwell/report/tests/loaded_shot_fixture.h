#pragma once
// A Tickwell shot file loaded as its forms read it (the test object's
// analysis, the shot's name and the plan's units in the globals), the
// results page drawn on screen and in print, and the shot's own workbook.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/recording_sink.h"

class LoadedShotTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;

    // Loads the shot file into test as the shot "SHOT1.DAT" in hand; false
    // when it does not load.
    static bool LoadShot(const std::string& shotPath, CTimerTest& test) {
        if (test.Load(shotPath) != 1) return false;
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "SHOT1.DAT");
        SetUnits();
        return true;
    }

    // The results page of the shot as the screen and then the printer draw it.
    static void ForPageAndPrint(CTimerTest& test,
                                const std::function<void(const tickwell::RecordingSink&)>& check) {
        tickwell::ResultsReport report;
        for (const bool printing : {false, true}) {
            SCOPED_TRACE(printing ? "print" : "results page");
            tickwell::RecordingSink sink(printing);
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            check(sink);
        }
    }

    // The shot's own workbook, written into dir and read back; nullopt (a
    // failure) when it was not written.
    std::optional<xlsx_testing::SavedWorkbook> ShotWorkbook(const std::string& shotPath, CTimerTest& test) {
        tickwell::ResultsReport report;
        report.Attach(nullptr, &test.results);
        const std::string path = dir / "SHOT1.xlsx";
        EXPECT_EQ(report.ExportShotToExcel(shotPath, path, false), 1);
        auto book = xlsx_testing::ReadXlsx(path);
        EXPECT_TRUE(book) << "no workbook of the shot";
        return book;
    }

    // The texts a recorded page draws after prefix (" c4: Peak To Peak").
    static std::vector<std::string> TextsAt(const tickwell::RecordingSink& sink, const std::string& prefix) {
        std::vector<std::string> texts;
        for (const std::string& line : sink.With("T r"))
            if (const std::size_t at = line.find(prefix); at != std::string::npos)
                texts.push_back(line.substr(at + prefix.size()));
        return texts;
    }
};
