#pragma once
// Several Tickwell documents open at once under Xvfb, the timer simulated on
// USB, and the helpers their tests share: shots, downloads, the panel's
// fields typed into, tabs, keys, what a folder holds and the dialogs shown.
#include <gtest/gtest.h>
#include <cairo-pdf.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <wx/timer.h>
#include <wx/prntbase.h>
#include <wx/clrpicker.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/print.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/mdi.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <regex>
#include <set>
#include <typeinfo>
#include <vector>

#include "framework/doc/hcViewBase.h"
#include "framework/util/hcPaths.h"
#include "platform/chart/chart_panel.h"
#include "platform/pdf/tests/pdf_probe.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/gui_test_main/file_chooser_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/window_tabs.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/simulator/sim_shot.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/maskededit/COXEdit.h"
#include "tickwell/app/panel/CResultsPanel.h"
#include "ostaline/colorsetup/dlgColorSetup.h"
#include "tickwell/app/plans/CShotDescrip.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/app/printing/tests/pdf_print_sink.h"
#include "tickwell/app/retrieval/CTimerDirectoryDialogs.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_on_usb_gui_fixture.h"
#include "tickwell/app/tests/window_events_ui.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/app/view/ShotFileCommands.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/protocol/twDevicePlan.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/report/ResultsReport.h"

namespace {

// The first window of type W among the dialog's children and theirs.
template <class W>
W* FirstOf(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* found = dynamic_cast<W*>(child)) return found;
        if (W* found = FirstOf<W>(*child)) return found;
    }
    return nullptr;
}

// The plan chooser of Use Test Plan, answered with a file.
struct PickPlan : PlanChooser {
    std::string path;
    bool RunPlanSelection(PlanSelection& selection) override {
        selection.chosenPath = path;
        return true;
    }
};

using testsupport::ShotFileBuilder;

constexpr int kSamples = 12000;

// A plan whose first graph page shows contact 3, voltage 1, current 1 and travel 1.
inline testsupport::PlanBuilder ReadoutPlan() {
    testsupport::PlanBuilder plan;
    plan.U16(1200, 3);           // slot 0: contact 3
    plan.U16(1200 + 2 * 12, 1);  // slot 12: voltage 1
    plan.U16(1200 + 2 * 14, 1);  // slot 14: current 1
    plan.U16(1200 + 2 * 16, 1);  // slot 16: travel 1
    return plan;
}

// A close shot whose current and voltage channels hold one level each.
inline std::string WriteLevelShot(const std::string& path, std::uint16_t current, std::uint16_t voltage,
                           testsupport::PlanBuilder plan = ReadoutPlan()) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(1)
        .Plan(plan)
        .Channel(3, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(25, std::vector<std::uint16_t>(kSamples, voltage))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 1000, 1400))
        .Channel(96, std::vector<std::uint16_t>(kSamples, current));
    return shot.Write(path);
}

// An OPEN shot of the timer whose three contacts part at 12.0, 12.4 and
// 13.1 ms and whose breaker travels 20 in.; its plan sets no limits.
inline testsupport::SimShot OpenShot(int number) {
    testsupport::SimShot shot = testsupport::MakeSampleShot(number, testsupport::kOpen);
    for (testsupport::SimChannel& channel : shot.channels) {
        if (channel.code > 3) continue;
        for (std::uint16_t& sample : channel.samples) sample = static_cast<std::uint16_t>(255 - sample);
    }
    return shot;
}

inline std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// The text in the column after the first cell of column 1 holding label.
inline std::string CellBeside(const xlsx_testing::SavedSheet& sheet, const std::string& label) {
    for (const auto& [cell, saved] : sheet.cells) {
        if (cell.second == 1 && saved.text == label) return sheet.Text(cell.first, 2);
    }
    return "(no " + label + ")";
}

// The P/F marks of a report: each contact's in the order of its rows, and the
// stroke's of the first travel channel.
struct PageMarks {
    std::vector<std::string> contacts;
    std::string stroke;
};

inline PageMarks MarksOnPage(const std::string& page) {
    PageMarks marks;
    std::istringstream lines(page);
    std::string line;
    bool contactRows = false;
    while (std::getline(lines, line)) {
        std::istringstream read(line);
        const std::vector<std::string> words{std::istream_iterator<std::string>(read), {}};
        if (!words.empty() && words[0] == "CHA") {
            contactRows = true;
        } else if (contactRows && words.size() > 1 && std::isdigit(static_cast<unsigned char>(words[0][0]))) {
            marks.contacts.push_back(words[1]);
        } else {
            contactRows = false;
            if (words.size() > 3 && words[0] == "Stroke") marks.stroke = words[3];
        }
    }
    return marks;
}

inline PageMarks MarksInWorkbook(const xlsx_testing::SavedSheet& sheet) {
    PageMarks marks;
    for (const auto& [cell, saved] : sheet.cells) {
        const int row = cell.first;
        if (cell.second == 1 && saved.text == "CHANNEL" && sheet.Text(row, 2) == "P/F") {
            for (int next = row + 1; !sheet.Text(next, 1).empty() && std::isdigit(static_cast<unsigned char>(sheet.Text(next, 1)[0])); ++next) {
                marks.contacts.push_back(sheet.Text(next, 2));
            }
        }
        if (cell.second == 3 && saved.text == "TRAVEL P/F") marks.stroke = sheet.Text(row + 1, 3);
    }
    return marks;
}

class DocumentsInStepGuiTest : public TimerOnUsbGuiTest {
protected:
    void SetUp() override {
        TimerOnUsbGuiTest::SetUp();
        StartWithTimer();
        CopyField(g_shotFolder, folder.path().c_str(), sizeof g_shotFolder);
        CopyField(g_systemConfig.shotFolder, folder.path().c_str(), sizeof g_systemConfig.shotFolder);
    }

    // Test Export writes the XML, PDF and Excel reports with the install
    // folder's exporter.
    void ExportAllReports() {
        app->InstallDir = std::string(HC_INSTALL_BIN_DIR) + "/";
        app->ExporterPath = app->InstallDir + "hcReportExport";
        app->AppLogo = app->InstallDir + "report_logo.bmp";
        app->AutoExportXml = app->AutoExportPdf = app->AutoExportExcel = 1;
    }
    // The XML, PDF and Excel reports of the shot file name in the shot folder.
    std::vector<std::string> Reports(const std::string& shotName) const {
        const std::string stem = shotName.substr(0, shotName.rfind('.'));
        return {folder / ("Xml/" + stem + ".xml"), folder / ("Pdf/" + stem + ".pdf"), folder / ("Excel/" + stem + ".xlsx")};
    }
    // The timer's shots downloaded as the user downloads them (Retrieve Test
    // Records From Timer, every row chosen); the last one opens.
    CTimerDoc* Download(const std::vector<testsupport::SimShot>& onTimer) {
        timer.instrument.shots = onTimer;
        EXPECT_TRUE(testsupport::DriveModal<CShotDir>([&] { app->mainFrame->RouteCommand(ID_RETRIEVE_SHOTS); },
                                                      [](CShotDir& directory) {
                                                          for (unsigned i = 0; i < directory.List()->GetCount(); ++i)
                                                              directory.List()->SetSelection(static_cast<int>(i));
                                                          testsupport::PressButton(directory, wxID_OK);
                                                      }));
        return app->mainFrame->GetActiveTimerDoc();
    }
    // The user goes from the graph to the results, then pages down to the
    // plan's limits (the value fields of the panel) or up to the results.
    bool ShowResultsSide(CTimerView* view, int page) {
        if (view->Pages().graphMode) app->mainFrame->RouteCommand(ID_GRAPH_RESULTS);
        if (!FocusOn(view->GetViewWindow())) return false;
        while (view->Pages().resultsPage != page) {
            const int before = view->Pages().resultsPage;
            Press(page > before ? WXK_PAGEDOWN : WXK_PAGEUP);
            if (!testsupport::WaitFor([&] { return view->Pages().resultsPage != before; })) return false;
        }
        view->GetViewWindow()->Update();
        return true;
    }
    // Types text over what a field of the panel holds, as the user does:
    // Home, Shift+End to take the whole text, the text (left mid-typing).
    void TypeOverField(COXEdit* field, const std::string& text) {
        ASSERT_TRUE(FocusOn(field));
        wxUIActionSimulator keys;
        keys.MouseMove(field->GetScreenRect().GetPosition() + field->GetSize() / 2);
        keys.Char(WXK_HOME);
        // Home's caret placement is done before the selection starts.
        ASSERT_TRUE(testsupport::WaitFor([&] { return field->GetInsertionPoint() == 0; }));
        keys.Char(WXK_END, wxMOD_SHIFT);
        ASSERT_TRUE(testsupport::WaitFor([&] { return field->GetStringSelection() == field->GetValue(); }));
        keys.Text(text.c_str());
        ASSERT_TRUE(testsupport::WaitFor([&] { return field->GetValue() == text; })) << field->GetValue();
    }
    // TypeOverField, then Enter.
    void TypeIntoField(COXEdit* field, const std::string& text) {
        TypeOverField(field, text);
        if (testing::Test::HasFatalFailure()) return;
        wxUIActionSimulator keys;
        // Bound last, this sees Enter first; the panel applies it in the same turn.
        bool entered = false;
        const auto onKey = [&](wxKeyEvent& event) {
            entered = entered || event.GetKeyCode() == WXK_RETURN;
            event.Skip();
        };
        field->Bind(wxEVT_KEY_DOWN, onKey);
        keys.Char(WXK_RETURN);
        const bool applied = testsupport::WaitFor([&] { return entered; });
        field->Unbind(wxEVT_KEY_DOWN, onKey);
        ASSERT_TRUE(applied);
    }
    // The texts the results page draws, as the screen shows them (or as the
    // printer does).
    std::string ShownPageText(CTimerView* view, bool printing = false) {
        const wxSize size = view->GetViewWindow()->GetClientSize();
        const std::string path = folder / "screen.pdf";
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), size.x, size.y);
        cairo_t* cr = cairo_create(surface);
        view->DrawPage(cr, {0, 0, size.x, size.y}, printing ? 1 : 0, printing);  // printed: its first sheet
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        auto pdf = pdfprobe::Open(path);
        return pdf ? pdfprobe::PageText(*pdf, 0) : std::string();
    }

    using Values = std::map<std::string, std::string>;
    // The batch workbook of the shot, as Export Test Record to Excel writes
    // it, the shot in hand kept as that command keeps it.
    Values BatchWorkbook(const std::string& name) {
        const std::string out = folder / ("batch-" + name + ".xlsx");
        const ShotHeaderState shotInHand = g_shotState;
        const TestPlanRecord planInHand = g_testPlan;
        tickwell::ResultsReport report;
        EXPECT_EQ(report.ExportShotToExcel(folder / name, out, true), 1);
        g_shotState = shotInHand;
        g_testPlan = planInHand;
        SetUnits();
        Values values;
        const auto book = xlsx_testing::ReadXlsx(out);
        EXPECT_TRUE(book && !book->sheets.empty()) << out;
        if (book && !book->sheets.empty()) {
            for (const auto& [cell, saved] : book->sheets[0].cells)
                values["batch r" + std::to_string(cell.first) + " c" + std::to_string(cell.second)] = saved.text;
        }
        return values;
    }

    CTimerDoc* Open(const std::string& path) {
        auto* document = dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(path));
        EXPECT_NE(document, nullptr) << path;
        return document;
    }
    static CTimerView* ViewOf(wxDocument* document) {
        return document ? dynamic_cast<CTimerView*>(document->GetFirstView()) : nullptr;
    }
    // The user goes from tab to tab (back to the first, then on) until the
    // document's is shown.
    bool Activate(CTimerDoc* document) {
        const std::size_t tabs = wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
        for (std::size_t step = 0; step <= 2 * tabs; ++step) {
            if (testsupport::WaitFor([&] { return app->mainFrame->GetActiveTimerDoc() == document; },
                                     std::chrono::milliseconds(100))) {
                return true;
            }
            if (step < tabs) {
                app->mainFrame->ActivatePrevious();
            } else {
                app->mainFrame->ActivateNext();
            }
        }
        return false;
    }
    // The mouse moves to the point of the view's plot at that share of its
    // width; the read-out's cells of the columns then.
    std::vector<std::string> ReadoutAt(CTimerView* view, double share,
                                       std::initializer_list<int> columns = {tickwell::kReadoutName,
                                                                             tickwell::kReadoutCurrent,
                                                                             tickwell::kReadoutVoltage}) {
        platform::chart::ChartPanel* chart = view->Chart();
        const auto& plot = chart->CurrentLayout().plot;
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(static_cast<int>(plot.x + plot.w * share), static_cast<int>(plot.y + plot.h / 2)));
        move.SetEventObject(chart);
        chart->GetEventHandler()->ProcessEvent(move);
        std::vector<std::string> cells;
        for (int column : columns) cells.push_back(chart->Model().tables.at(0).Cell(1, column).text);
        return cells;
    }
    std::vector<std::string> ReadoutAtMiddle(CTimerView* view) { return ReadoutAt(view, 0.5); }
    // A plan document of a plan of its own ("PRECISE", "Bay 2") opened; its view.
    CTimerView* OpenPlanView() {
        g_testPlan = TestPlanRecord{};
        std::strcpy(g_testPlan.company, "PRECISE");
        std::strcpy(g_testPlan.station, "Bay 2");
        const std::string path = folder / "PRECISE.SET";
        EXPECT_EQ(SavePlan(path), 1);
        return ViewOf(app->OpenPlanDocument(path));
    }
    // The titles of the chart's axes.
    static std::vector<std::string> AxisTitles(CTimerView* view) {
        std::vector<std::string> titles;
        for (const auto& axis : view->Chart()->Model().axes) titles.push_back(axis.title);
        return titles;
    }
    // Presses a key (with modifiers) into the focused window as the user does.
    void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keys;
        // Without a window manager the keys go to the window under the pointer.
        keys.MouseMove(KeyPoint());
        keys.Char(key, modifiers);
        wxYield();
    }
    // Where the pointer rests while keys are pressed.
    wxPoint KeyPoint() const { return app->mainFrame->GetScreenPosition() + wxPoint(300, 300); }
    bool FocusOn(wxWindow* window) {
        app->mainFrame->Raise();
        window->SetFocus();
        return testsupport::WaitFor([&] { return wxWindow::FindFocus() == window; });
    }
};

// Every modal dialog that would show is noted by its type and answered
// Cancel without showing.
struct CancelEveryDialog final : wxModalDialogHook {
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }
    std::vector<std::string> shown;

protected:
    int Enter(wxDialog* dialog) override {
        shown.push_back(typeid(*dialog).name());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// What is in the folder and below it: each file's size and time of writing.
inline std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> FilesIn(const std::string& folder) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    }
    return files;
}

}  // namespace
