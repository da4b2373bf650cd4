// The results view of an opened shot under Xvfb: the results and plan pages
// drawn with the results panel over them, clear of the page's texts, typing
// into the panel, scrolling a page taller than the window, and the shot's
// Save, Save As and text export from the main frame's commands.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/docview.h>

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/maskededit/COXEdit.h"
#include "tickwell/app/panel/CResultsPanel.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/app/view/tests/view_gui_fixture.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/tests/shot_channels.h"

namespace {

constexpr int kSamples = 12000;
// A description as long as a plan text holds.
constexpr char kThirtyCharacters[] = "Lightfoot Regional Power Compa";

using tickwell::ScrollDirection;

void Key(COXEdit& field, int key) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetEventObject(&field);
    field.ProcessWindowEvent(event);
}

// The plan stored in a shot file.
TestPlanRecord PlanInFile(const std::string& path) {
    const TestPlanRecord kept = g_testPlan;
    EXPECT_EQ(LoadShotHeader(path), 1);
    const TestPlanRecord stored = g_testPlan;
    g_testPlan = kept;
    return stored;
}

// The results or plan page as the view draws it on the window, without the
// panel's controls: where it put ink.
class DrawnPage {
public:
    explicit DrawnPage(CTimerView& view) {
        const wxSize size = view.GetViewWindow()->GetClientSize();
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
        cairo_t* cr = cairo_create(surface_);
        // Text is measured as on the window: with the screen's font options.
        wxClientDC screen(view.GetViewWindow());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(static_cast<cairo_t*>(screen.GetHandle())), options);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        view.DrawPage(cr, {0, 0, size.x, size.y}, 0, false);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    ~DrawnPage() { cairo_surface_destroy(surface_); }
    DrawnPage(const DrawnPage&) = delete;
    DrawnPage& operator=(const DrawnPage&) = delete;

    bool InkIn(const wxRect& rect) const {
        const int width = cairo_image_surface_get_width(surface_);
        const int height = cairo_image_surface_get_height(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        for (int y = std::max(rect.y, 0); y <= std::min(rect.GetBottom(), height - 1); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = std::max(rect.x, 0); x <= std::min(rect.GetRight(), width - 1); ++x)
                if (row[x] >> 24) return true;  // drawn: not transparent
        }
        return false;
    }

private:
    cairo_surface_t* surface_ = nullptr;
};

class ResultsViewGuiTest : public ViewGuiTest {
protected:
    // A close shot whose plan is in the given units, opened as a document.
    // Raw: channels stored raw, as the first versions stored them.
    void Open(const std::string& name, std::uint16_t units = kUnitsEnglish, bool raw = false) {
        testsupport::PlanBuilder plan;
        plan.Units(units).Manufacturer("ACME");
        Open(name, plan, raw);
    }
    void Open(const std::string& name, const testsupport::PlanBuilder& plan, bool raw = false) {
        testsupport::ShotFileBuilder shot;
        shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
            .Raw(raw)
            .Type(1)
            .Plan(plan)
            .Channel(1, testsupport::ContactTrace(kSamples, {2000}))
            .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 10, 140));
        path = shot.Write(folder / name);
        document = dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(path));
        ASSERT_NE(document, nullptr);
        view = dynamic_cast<CTimerView*>(document->GetFirstView());
        ASSERT_NE(view, nullptr);
    }
    // The window shows the page now.
    void Paint() {
        view->GetViewWindow()->Refresh();
        view->GetViewWindow()->Update();
    }
    bool Shown(wxWindow* window) { return window && window->IsShown(); }

    // The panel's fields and buttons on the page now, each with its name.
    std::vector<std::pair<std::string, wxWindow*>> ShownControls() {
        std::vector<std::pair<std::string, wxWindow*>> shown;
        CResultsPanel* panel = view->Panel();
        const auto add = [&](const std::string& name, wxWindow* control) {
            if (Shown(control)) shown.emplace_back(name, control);
        };
        for (int i = 0; i < kDescriptionFieldCount; ++i) add("text field " + std::to_string(i), panel->DescriptionField(i));
        for (int i = 0; i < kValueFieldCount; ++i) add("value field " + std::to_string(i), panel->ValueFieldControl(i));
        for (int i = 0; i < CResultsPanel::kButtonCount; ++i) {
            const int id = CResultsPanel::kFirstButtonId + i;
            add("button " + std::to_string(id), panel->Button(id));
        }
        return shown;
    }

    // The page shown drawn again: no text or line of it lies under a field or
    // button, and no two of them overlap.
    void ExpectNothingUnderThePanel() {
        const auto controls = ShownControls();
        ASSERT_FALSE(controls.empty());
        const DrawnPage page(*view);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const wxRect rect = controls[i].second->GetRect();
            EXPECT_FALSE(page.InkIn(rect)) << controls[i].first << " covers the page at " << rect.x << "," << rect.y;
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(rect.Intersects(controls[j].second->GetRect()))
                    << controls[i].first << " overlaps " << controls[j].first;
        }
    }

    std::string path;
    CTimerDoc* document = nullptr;
    CTimerView* view = nullptr;
};

TEST_F(ResultsViewGuiTest, ThePagesCarryThePanelAndTypingWithEnterChangesThePlan) {
    HC_REQUIRE_DISPLAY();
    Open("SHOT1.DAT", kUnitsMetric);
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    Paint();
    CResultsPanel* panel = view->Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return panel->DescriptionField(5) != nullptr; })) << "results page drawn";
    EXPECT_EQ(panel->DescriptionField(5)->GetValue(), "ACME");
    EXPECT_TRUE(Shown(panel->DescriptionField(0)));
    EXPECT_TRUE(Shown(panel->Button(200))) << "the travel section's Edit button";
    EXPECT_EQ(panel->ValueFieldControl(0), nullptr) << "the value fields come with the plan page";

    view->HandleViewKey(WXK_PAGEDOWN);
    Paint();
    ASSERT_TRUE(testsupport::WaitFor([&] { return panel->ValueFieldControl(20) != nullptr; })) << "plan page drawn";
    EXPECT_FALSE(Shown(panel->Button(200))) << "the plan page after the results hides the first page's button";
    EXPECT_TRUE(Shown(panel->Button(201)) && Shown(panel->Button(202)));

    // 2.5 cm typed into the open Stroke Low field is kept as 0.25 (mm shown, cm stored).
    COXEdit& stroke = *panel->ValueFieldControl(20);
    stroke.ChangeValue("2.5");
    const std::string company(30, 'C');
    panel->DescriptionField(0)->ChangeValue(company);
    Key(stroke, WXK_RETURN);
    EXPECT_DOUBLE_EQ(+document->records.plan.openTravel.strokeLow, 0.25);
    EXPECT_EQ(std::string(document->records.plan.company, sizeof document->records.plan.company), company)
        << "thirty characters fill the text without a terminator";

    // Tab moves on to the next field, which keeps the focus through the redraw.
    stroke.SetFocus();
    Key(stroke, WXK_TAB);
    Paint();
    EXPECT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() == panel->ValueFieldControl(21); }));

    // A plan command of the main frame edits what was typed, without Enter.
    panel->DescriptionField(1)->ChangeValue("BAY 7");
    EXPECT_STREQ(app->mainFrame->GetCurrentPlan()->station, "BAY 7");

    // Page Up in a field pages the view.
    Key(stroke, WXK_PAGEUP);
    EXPECT_EQ(view->Pages().resultsPage, 0);
}

// An overlay's pages show the shots' texts and limits read-only, and none
// of the "Edit" buttons that would change a shot's plan.
TEST_F(ResultsViewGuiTest, AnOverlaysPagesShowNoEditButton) {
    HC_REQUIRE_DISPLAY();
    Open("FIRST.DAT");
    Open("SECOND.DAT");
    document = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({"FIRST\t01/02/26", "SECOND\t01/02/26"}));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->Kind(), tickwell::DocKind::Overlay);
    view = dynamic_cast<CTimerView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    CResultsPanel* panel = view->Panel();
    ASSERT_NE(panel, nullptr);
    // Each shot's results page, then its plan page.
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        Paint();
        ASSERT_TRUE(testsupport::WaitFor([&] { return panel->DescriptionField(0) != nullptr; }));
        for (int i = 0; i < CResultsPanel::kButtonCount; ++i) {
            const int id = CResultsPanel::kFirstButtonId + i;
            EXPECT_FALSE(Shown(panel->Button(id))) << "button " << id;
        }
        view->HandleViewKey(WXK_PAGEDOWN);
    }
}

TEST_F(ResultsViewGuiTest, AWindowShorterThanThePageScrollsToItsFootWithThePanel) {
    HC_REQUIRE_DISPLAY();
    Open("SHOT4.DAT");
    app->mainFrame->SetSize(wxSize(1100, 640));
    wxWindow* window = view->GetViewWindow();
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    view->HandleViewKey(WXK_PAGEDOWN);  // the plan page: its limit fields run down to its foot
    Paint();
    CResultsPanel* panel = view->Panel();
    ASSERT_TRUE(testsupport::WaitFor([&] { return panel->ValueFieldControl(35) != nullptr; })) << "plan page drawn";
    const tickwell::ScrollAxis& down = view->ScrollBars()->Scroll().Axis(ScrollDirection::Vertical);
    const auto clientHeight = [&] { return window->GetClientSize().y; };
    ASSERT_TRUE(testsupport::WaitFor([&] { return down.window == clientHeight() && clientHeight() < 610; }))
        << "the window follows the frame: " << clientHeight();
    ASSERT_TRUE(down.Needed()) << "the page (" << down.page << ") is taller than the window";
    EXPECT_EQ(window->GetScrollRange(wxVERTICAL), down.page);
    EXPECT_EQ(window->GetScrollThumb(wxVERTICAL), clientHeight());
    EXPECT_FALSE(view->ScrollBars()->Scroll().Axis(ScrollDirection::Horizontal).Needed()) << "the page fits across";

    // The last field stands below the window until the page is scrolled to its foot.
    COXEdit& last = *panel->ValueFieldControl(35);
    const wxRect top = last.GetRect();
    ASSERT_GT(top.GetBottom(), clientHeight());
    wxScrollWinEvent toFoot(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    window->GetEventHandler()->ProcessEvent(toFoot);
    Paint();
    EXPECT_EQ(window->GetScrollPos(wxVERTICAL), down.Last());
    ASSERT_TRUE(testsupport::WaitFor([&] { return last.GetRect().y == top.y - down.Last(); }))
        << "the field moves with the page: " << last.GetRect().y << " from " << top.y;
    EXPECT_LE(last.GetRect().GetBottom(), clientHeight());
    wxButton* edit = panel->Button(202);
    ASSERT_TRUE(Shown(edit));
    EXPECT_GE(edit->GetRect().y, 0);
    EXPECT_LE(edit->GetRect().GetBottom(), clientHeight()) << "the close analysis' Edit button shows too";

    // Typing there stores the value like anywhere on the page.
    last.ChangeValue("0.75");
    Key(last, WXK_RETURN);
    EXPECT_DOUBLE_EQ(+document->records.plan.closeTravel.bounceBackHigh, 0.75 / g_displayFactor);
    EXPECT_EQ(window->GetScrollPos(wxVERTICAL), down.Last()) << "the update keeps the scroll position";

    // Back at the top, a field reached with the keyboard is scrolled into view.
    wxScrollWinEvent toTop(wxEVT_SCROLLWIN_TOP, 0, wxVERTICAL);
    window->GetEventHandler()->ProcessEvent(toTop);
    Paint();
    ASSERT_TRUE(testsupport::WaitFor([&] { return last.GetRect().y == top.y; }));
    last.SetFocus();
    ASSERT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() == &last; }));
    Paint();
    EXPECT_TRUE(testsupport::WaitFor([&] { return last.GetRect().GetBottom() <= clientHeight(); }))
        << "the focused field stands at " << last.GetRect().y;
    EXPECT_GT(down.position, 0);

    // Paging to the results page starts it at its top.
    view->HandleViewKey(WXK_PAGEUP);
    EXPECT_EQ(down.position, 0);

    // Scale to fit draws the page in the window: nothing to scroll.
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SCALE_TO_FIT));
    Paint();
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return !down.Needed() && window->GetScrollThumb(wxVERTICAL) >= window->GetScrollRange(wxVERTICAL);
    })) << "no room left to scroll";
    EXPECT_EQ(view->ScrollBars()->Origin(), wxPoint(0, 0));
}

TEST_F(ResultsViewGuiTest, SaveAfterTheCoilPageKeepsThePageTableAndSaveAsMakesANewShot) {
    HC_REQUIRE_DISPLAY();
    Open("SHOT2.DAT");
    const TestPlanRecord original = PlanInFile(path);
    for (int i = 0; i < 4; ++i) view->HandleViewKey(WXK_PAGEDOWN);
    ASSERT_EQ(view->Pages().graphPage, 4) << "the coil page";
    std::strcpy(document->records.plan.station, "NORTH");

    FakeRecordDialogs dialogs;
    dialogs.overwriteChoice = OverwriteChoice::Overwrite;
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_FILE_SAVE));
    TestPlanRecord saved = PlanInFile(path);
    EXPECT_STREQ(saved.station, "NORTH");
    EXPECT_EQ(std::memcmp(saved.pageChannels, original.pageChannels, sizeof saved.pageChannels), 0);

    // Save As onto its own name saves in place, as Save does; onto another
    // name the copy takes the edited plan.
    std::strcpy(document->records.plan.station, "SOUTH");
    ui->fileAnswers = {path, folder / "COPY.DAT"};
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_FILE_SAVE_AS));
    EXPECT_STREQ(PlanInFile(path).station, "SOUTH");
    EXPECT_EQ(std::string(document->GetFilename().utf8_str()), path);
    std::strcpy(document->records.plan.station, "WEST");
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SAVE_TEST_AS));
    EXPECT_STREQ(PlanInFile(folder / "COPY.DAT").station, "WEST");
    EXPECT_STREQ(PlanInFile(path).station, "SOUTH") << "the first file stays as it was";
    EXPECT_EQ(document->GetTitle(), "COPY.DAT");
    EXPECT_EQ(std::string(document->GetFilename().utf8_str()), folder / "COPY.DAT");
    EXPECT_EQ(ui->fileRequests.at(0).title, "Save Test");
    EXPECT_EQ(ui->fileRequests.at(0).folder, folder.path()) << "the chooser opens in the shot's folder";

    // Overwrite writes the plan without a question.
    std::strcpy(document->records.plan.station, "EAST");
    dialogs.overwriteAsked = 0;
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_OVERWRITE_TEST));
    EXPECT_STREQ(PlanInFile(folder / "COPY.DAT").station, "EAST");
    EXPECT_EQ(dialogs.overwriteAsked, 0);
}

// The channels of the document's shot as its rows in hand read them.
std::vector<std::vector<std::uint8_t>> DocumentChannels(const CTimerDoc& document) {
    g_shotState = document.records.shotState;
    return ReadShotChannels();
}

// A shot of the first versions (channels stored raw) has no unit system and
// opens English. Switched to metric and saved from the menu, with another
// shot open beside it, it reopens metric, and the document still reads its
// channels where the save put them.
TEST_F(ResultsViewGuiTest, AnOldShotSavedWithAMetricPlanReopensMetric) {
    HC_REQUIRE_DISPLAY();
    Open("OTHER.DAT", kUnitsEnglish);
    CTimerDoc* other = document;
    Open("OLD.DAT", kUnitsMetric, true);
    EXPECT_EQ(+document->records.plan.unitSystem, kUnitsEnglish);
    const auto before = DocumentChannels(*document);
    const auto otherChannels = DocumentChannels(*other);
    ui->shown.clear();  // the start's missing SYSTEM.CNF

    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Travel Analysis", "Measure Unit", "Metric"}));
    EXPECT_EQ(+document->records.plan.unitSystem, kUnitsMetric);
    const double stroke = document->records.plan.manualStrokeValue;
    FakeRecordDialogs dialogs;
    dialogs.overwriteChoice = OverwriteChoice::Overwrite;
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Save Test Record"}));

    const TestPlanRecord saved = PlanInFile(path);
    EXPECT_EQ(+saved.unitSystem, kUnitsMetric);
    EXPECT_EQ(saved.manualStrokeValue, stroke);
    EXPECT_EQ(DocumentChannels(*document), before);
    EXPECT_EQ(DocumentChannels(*other), otherChannels);
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(ResultsViewGuiTest, ExportTextWritesTheResultsAndStartsNextTimeInItsFolder) {
    HC_REQUIRE_DISPLAY();
    Open("SHOT3.DAT");
    const std::string exported = folder / "SHOT3.TXT";
    ui->fileAnswers = {exported, std::nullopt};
    view->ExportText();
    ASSERT_TRUE(std::filesystem::exists(exported));
    EXPECT_EQ(ui->fileRequests.at(0).folder, folder.path()) << "no export yet: the shot's folder";
    EXPECT_EQ(testsupport::ReadFile(exported).rfind("BREAKER TIMING RESULTS\n", 0), 0u);
    EXPECT_EQ(store.GetString(kAppInfoSection, "ExportDir", ""), exported);
    view->ExportText();
    ASSERT_EQ(ui->fileRequests.size(), 2u);
    EXPECT_EQ(ui->fileRequests[1].folder, folder.path());

    ui->fileAnswers = {folder / "missing/SHOT3.TXT"};
    view->ExportText();
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown.back().text, "Can't write file " + folder / "missing/SHOT3.TXT" + ": No such file or directory");
}

// A plan whose nine texts take all thirty characters; its velocity line is
// the longest the plan page writes, with a rotary encoder line below.
testsupport::PlanBuilder FullTextPlan() {
    testsupport::PlanBuilder plan;
    for (int offset : {1360, 1390, 1420, 1450, 1480, 1510, 1540, 1570, 1600})
        plan.Text(static_cast<std::size_t>(offset), kThirtyCharacters, 30);
    plan.VelocityMode(2, 12.5).Encoder(0x80, 0.25);
    return plan;
}

TEST_F(ResultsViewGuiTest, ThePanelsFieldsShowTheirWholeTextReadablyAndCoverNothing) {
    HC_REQUIRE_DISPLAY();
    Open("FULL.DAT", FullTextPlan());
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    ASSERT_EQ(view->Pages().graphMode, 0);
    CResultsPanel* panel = view->Panel();
    const double smallText = wxSMALL_FONT->GetFractionalPointSize();
    // The fixed page, then Scale to Fit in the first window and in a large one.
    const struct {
        const char* name;
        bool scaled;
        wxSize frame;
    } cases[] = {{"the fixed page", false, wxDefaultSize},
                 {"scaled to the window", true, wxDefaultSize},
                 {"scaled to a large window", true, wxSize(1580, 1180)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scaled && !view->FitToWindow()) {
            ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Display", "Scale to Fit"}));
        }
        if (c.frame != wxDefaultSize) {
            app->mainFrame->SetSize(c.frame);
            ASSERT_TRUE(testsupport::WaitFor([&] { return view->GetViewWindow()->GetClientSize().y > c.frame.y - 200; }));
        }
        view->HandleViewKey(WXK_PAGEUP);
        Paint();
        ASSERT_TRUE(testsupport::WaitFor([&] { return Shown(panel->DescriptionField(8)); })) << "results page drawn";
        for (int i = 0; i < kDescriptionFieldCount; ++i) {
            COXEdit& field = *panel->DescriptionField(i);
            ASSERT_EQ(field.GetValue(), kThirtyCharacters);
            EXPECT_GE(field.GetFont().GetFractionalPointSize(), smallText) << "field " << i;
            const int needed = field.GetSizeFromTextSize(field.GetTextExtent(field.GetValue()).x).x;
            EXPECT_LE(needed, field.GetSize().x) << "field " << i << " shows its whole text";
        }
        ExpectNothingUnderThePanel();

        view->HandleViewKey(WXK_PAGEDOWN);
        Paint();
        ASSERT_TRUE(testsupport::WaitFor([&] { return Shown(panel->Button(203)); })) << "plan page drawn";
        EXPECT_GE(panel->ValueFieldControl(0)->GetFont().GetFractionalPointSize(), smallText);
        ExpectNothingUnderThePanel();
    }
}

}  // namespace
