// Several Tickwell documents open at once under Xvfb, the timer simulated on
// USB: whatever document was drawn last, a command for the active one reads,
// shows, saves and exports that one's own shot and plan (the reports written
// are read back and set against the screen); and the keys the menus show work
// when pressed.
#include "platform/pdf/tests/pdf_probe.h"
#include "tickwell/app/document/tests/documents_in_step_fixture.h"
#include "tickwell/app/retrieval/dlgOverwrite.h"

namespace {


TEST_F(DocumentsInStepGuiTest, AfterATabSwitchEachViewReadsItsOwnCurrentAndVoltage) {
    HC_REQUIRE_DISPLAY();
    CTimerDoc* first = Open(WriteLevelShot(folder / "FIRST.DAT", 200, 100));
    CTimerDoc* second = Open(WriteLevelShot(folder / "SECOND.DAT", 140, 50));
    ASSERT_TRUE(first && second);
    // The second was built last: its samples are in the read-out's buffers.
    ASSERT_TRUE(Activate(first));
    // |200 - 128| x 0.164 A and |140 - 128| x 0.164 A.
    EXPECT_EQ(ReadoutAtMiddle(ViewOf(first)), (std::vector<std::string>{"FIRST", "11.81", "100"}));
    ASSERT_TRUE(Activate(second));
    EXPECT_EQ(ReadoutAtMiddle(ViewOf(second)), (std::vector<std::string>{"SECOND", "1.97", "50"}));
    ASSERT_TRUE(Activate(first));
    EXPECT_EQ(ReadoutAtMiddle(ViewOf(first)), (std::vector<std::string>{"FIRST", "11.81", "100"}));
}

TEST_F(DocumentsInStepGuiTest, SaveAsGivesTheNewNameItsOwnReportsAndLeavesTheOldOnes) {
    HC_REQUIRE_DISPLAY();
    ExportAllReports();
    CTimerDoc* document = Download({OpenShot(1)});
    ASSERT_TRUE(Download({OpenShot(2)}));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "File Utilities", "Test Export"}));
    const std::vector<std::string> oldReports = Reports(GetFileNameOfPath(Utf8(document->GetFilename())));
    std::vector<std::string> oldBytes;
    for (const std::string& report : oldReports) {
        ASSERT_TRUE(std::filesystem::exists(report)) << report;
        oldBytes.push_back(testsupport::ReadFile(report));
    }

    // The company edited on the results page, the shot saved under a new name
    // and its reports written again.
    ASSERT_TRUE(ShowResultsSide(view, 0));
    TypeIntoField(view->Panel()->DescriptionField(0), "Renamed Co");
    ui->fileAnswers = {folder / "NEW.DAT"};
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Save Test Record As..."}));
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "File Utilities", "Test Export"}));

    EXPECT_EQ(Utf8(dynamic_cast<wxMDIChildFrame*>(view->GetFrame())->GetTitle()), "NEW.DAT") << "the tab reads the new name";
    for (std::size_t i = 0; i < oldReports.size(); ++i) {
        EXPECT_TRUE(testsupport::ReadFile(oldReports[i]) == oldBytes[i]) << oldReports[i] << " was written again";
    }
    const std::vector<std::string> newReports = Reports("NEW.DAT");
    const std::string xml = testsupport::ReadFile(newReports[0]);
    EXPECT_NE(xml.find("<filename>NEW.DAT</filename>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<company>Renamed Co</company>"), std::string::npos) << xml;
    const auto pdf = pdfprobe::Open(newReports[1]);
    ASSERT_TRUE(pdf) << newReports[1];
    const std::string printed = pdfprobe::PageText(*pdf, 0);
    EXPECT_NE(printed.find("NEW.DAT"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Renamed Co"), std::string::npos) << printed;
    const auto book = xlsx_testing::ReadXlsx(newReports[2]);
    ASSERT_TRUE(book && !book->sheets.empty()) << newReports[2];
    EXPECT_EQ(CellBeside(book->sheets[0], "FILENAME"), "NEW.DAT");
    EXPECT_EQ(CellBeside(book->sheets[0], "COMPANY"), "Renamed Co");
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

TEST_F(DocumentsInStepGuiTest, TestExportAfterAPanelEditWritesTheLimitsAndMarksTheScreenShows) {
    HC_REQUIRE_DISPLAY();
    ExportAllReports();
    CTimerDoc* document = Download({OpenShot(1)});
    ASSERT_TRUE(Download({OpenShot(2)}));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);

    // On the plan page the user types the open-time and stroke limits, each
    // ended with Enter; the shot's file keeps its own plan, without limits.
    ASSERT_TRUE(ShowResultsSide(view, 1));
    const struct {
        int field;
        const char* typed;
        const char* workbookLabel;
    } edits[] = {{0, "10", "ctopenlow"}, {4, "12.5", "ctopenhigh"}, {20, "10", "openstrokelow"}, {22, "25", "openstrokehigh"}};
    std::map<std::string, std::string> shownLimits;
    for (const auto& edit : edits) {
        COXEdit* field = view->Panel()->ValueFieldControl(edit.field);
        ASSERT_NE(field, nullptr);
        TypeIntoField(field, edit.typed);
        shownLimits[edit.workbookLabel] = Utf8(field->GetValue());
    }
    ASSERT_TRUE(ShowResultsSide(view, 0));
    const PageMarks screen = MarksOnPage(ShownPageText(view));
    // The contacts part at 12.0, 12.4 and 13.1 ms; the stroke is 20 in.
    ASSERT_EQ(screen.contacts, (std::vector<std::string>{"P", "P", "F"})) << "the limits typed decide the marks";
    ASSERT_EQ(screen.stroke, "P");

    // The edits are not saved: the export offers to save the shot first, and
    // Yes writes the plan into the file and the reports beside it (not to the
    // temporary report PDF), so the file, its PDF and its XML say the same.
    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes};
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "File Utilities", "Test Export"}));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, ExportOfChangesQuestion(document->TempReportPdfPath));
    EXPECT_EQ(ui->shown[0].defaultAnswer, platform::MsgAnswer::No) << "Enter exports without saving";
    ui->shown.clear();
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(std::filesystem::exists(document->ReportPdfPath));
    EXPECT_FALSE(std::filesystem::exists(document->TempReportPdfPath));
    ASSERT_EQ(LoadShotHeader(Utf8(document->GetFilename())), 1);
    EXPECT_EQ(+g_testPlan.ctOpenLow, 10.0) << "the file holds the plan its reports were made from";
    const auto book = xlsx_testing::ReadXlsx(document->ExcelPath);
    ASSERT_TRUE(book && !book->sheets.empty()) << document->ExcelPath;
    const xlsx_testing::SavedSheet& sheet = book->sheets[0];
    EXPECT_EQ(CellBeside(sheet, "FILENAME"), GetFileNameOfPath(Utf8(document->GetFilename())));
    for (const auto& [label, shown] : shownLimits) {
        EXPECT_EQ(std::stod(CellBeside(sheet, label)), std::stod(shown)) << label;
    }
    const PageMarks written = MarksInWorkbook(sheet);
    EXPECT_EQ(written.contacts, screen.contacts);
    EXPECT_EQ(written.stroke, screen.stroke);

    // Pdf/ and Xml/ say the same: the XML's limits are those typed, and the
    // report PDF shows each contact's time with the XML's mark (when it gives
    // one) on its row, and each section's spread with its mark.
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(document->XmlPath.c_str())) << document->XmlPath;
    EXPECT_EQ(std::stod(xml.select_node("//testplandata/ctopenlow").node().child_value()), 10.0);
    EXPECT_EQ(std::stod(xml.select_node("//testplandata/ctopenhigh").node().child_value()), 12.5);
    const auto pdf = pdfprobe::Open(document->ReportPdfPath);
    ASSERT_TRUE(pdf) << document->ReportPdfPath;
    std::vector<std::string> pdfLines;
    for (int page = 0; page < pdf->pages(); ++page) {
        std::istringstream text(pdfprobe::PageText(*pdf, page));
        for (std::string line; std::getline(text, line);) pdfLines.push_back(line);
    }
    const pugi::xpath_node_set points = xml.select_nodes("//*[contactchannel]");
    ASSERT_EQ(points.size(), screen.contacts.size());
    for (const pugi::xpath_node& point : points) {
        const std::string time = point.node().child_value("contacttime");
        std::string mark = point.node().child_value("passfail");
        if (mark == " ") mark.clear();
        const auto row = std::find_if(pdfLines.begin(), pdfLines.end(), [&](const std::string& line) {
            std::istringstream read(line);
            const std::vector<std::string> words{std::istream_iterator<std::string>(read), {}};
            return std::find(words.begin(), words.end(), time) != words.end();
        });
        ASSERT_NE(row, pdfLines.end()) << "the report PDF shows the contact time " << time;
        std::istringstream read(*row);
        const std::vector<std::string> words{std::istream_iterator<std::string>(read), {}};
        if (!mark.empty()) {
            EXPECT_NE(std::find(words.begin(), words.end(), mark), words.end()) << *row << " lacks the XML's " << mark;
        }
    }
    // Each section's spread: the XML's "Delta Time(ms): t  (P/F) = M" is the
    // PDF's "Delta Time(ms): t PASS" or "... FAIL".
    const std::regex xmlSpread(R"(Delta Time\(ms\): (\S+)\s+\(P/F\) = ([PF]))");
    int spreads = 0;
    for (const pugi::xpath_node& spread : xml.select_nodes("//contactdelta")) {
        const std::string text = spread.node().child_value();
        std::smatch parts;
        if (!std::regex_search(text, parts, xmlSpread)) continue;
        ++spreads;
        const std::string shown = "Delta Time(ms): " + parts[1].str() + (parts[2] == "F" ? " FAIL" : " PASS");
        EXPECT_NE(std::find_if(pdfLines.begin(), pdfLines.end(),
                               [&](const std::string& line) { return line.find(shown) != std::string::npos; }),
                  pdfLines.end())
            << "the report PDF lacks " << shown;
    }
    EXPECT_GT(spreads, 0) << "the XML gives a spread with its mark";
    // The limits typed stand on the PDF's row of contact time limits.
    EXPECT_NE(std::find_if(pdfLines.begin(), pdfLines.end(),
                           [](const std::string& line) {
                               return line.find("10.00") != std::string::npos && line.find("12.50") != std::string::npos;
                           }),
              pdfLines.end())
        << "the report PDF shows the limits typed";
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

TEST_F(DocumentsInStepGuiTest, SaveTestPlanKeepsEveryValueNobodyEdited) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    const std::string path = folder / "PRECISE.SET";
    g_testPlan = TestPlanRecord{};
    g_testPlan.ctOpenLow = 30.25;
    g_testPlan.openTravel.velocityLow = 1.111;
    std::strcpy(g_testPlan.company, "ACME");
    ASSERT_EQ(SavePlan(path), 1);
    const std::string before = testsupport::ReadFile(path);
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenPlanDocument(path));
    ASSERT_NE(document, nullptr);
    CTimerView* view = ViewOf(document);
    view->GetViewWindow()->Refresh();
    view->GetViewWindow()->Update();
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Panel()->ValueFieldControl(0) != nullptr; }));

    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SAVE_TEST_PLAN));
    EXPECT_EQ(testsupport::ReadFile(path), before) << "the shown 30.2 and 1.11 are not stored";

    // A field the user changes is stored as typed.
    view->Panel()->ValueFieldControl(0)->SetValue("12.5");
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SAVE_TEST_PLAN));
    EXPECT_EQ(+document->records.plan.ctOpenLow, 12.5);
    EXPECT_EQ(+document->records.plan.openTravel.velocityLow, 1.111);
}

// A value the user types into the results panel is refused as its dialog
// refuses it, named with its range; the typed text stays in the field and
// the plan keeps its value. What the dialog takes is stored as typed.
TEST_F(DocumentsInStepGuiTest, APanelValueItsDialogRefusesIsRefusedWhereItIsTyped) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    const std::string path = folder / "TYPED.SET";
    g_testPlan = TestPlanRecord{};
    g_testPlan.ctOpenLow = 30.25;
    ASSERT_EQ(SavePlan(path), 1);
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenPlanDocument(path));
    ASSERT_NE(document, nullptr);
    CTimerView* view = ViewOf(document);
    view->GetViewWindow()->Refresh();
    view->GetViewWindow()->Update();
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Panel()->ValueFieldControl(0) != nullptr; }));
    COXEdit* field = view->Panel()->ValueFieldControl(0);
    const struct {
        const char* typed;
        const char* message;  // empty: taken
        double stored;
    } cases[] = {
        {"12,5", "Open Contact Low: Please enter a number.", 30.25},
        {"1234567890", "Open Contact Low: Please enter a number between 0 and 1000.", 30.25},
        {"1e3", "", 1000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui->shown.clear();
        TypeIntoField(field, c.typed);
        EXPECT_EQ(+document->records.plan.ctOpenLow, c.stored);
        if (*c.message == '\0') {
            EXPECT_TRUE(ui->shown.empty());
            continue;
        }
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, c.message);
        EXPECT_EQ(Utf8(field->GetValue()), c.typed) << "the typed text stays to be mended";
    }
}

TEST_F(DocumentsInStepGuiTest, F8OpensTheContactOverrideAndCancelChangesNothing) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    CTimerDoc* document = Open(WriteLevelShot(folder / "OVER.DAT", 200, 100));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);
    ASSERT_TRUE(FocusOn(view->Chart()));
    const TestPlanRecord before = document->records.plan;
    int shownContact = 0;
    ASSERT_TRUE(testsupport::DriveModal<COverride>([&] { Press(WXK_F8); },
                                                   [&](COverride& dialog) {
                                                       shownContact = dialog.GetModel().Contact();
                                                       testsupport::PressButton(dialog, wxID_CANCEL);
                                                   }))
        << "F8 opens the contact override";
    EXPECT_EQ(shownContact, 3) << "the page's first contact";
    EXPECT_EQ(std::memcmp(&before, &document->records.plan, sizeof before), 0);

    ASSERT_TRUE(FocusOn(view->Chart()));
    EXPECT_TRUE(testsupport::DriveModal<COverride>(
        [&] { Press(WXK_F8); }, [](COverride& dialog) { testsupport::PressButton(dialog, wxID_OK); }));
    EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), document);
}

TEST_F(DocumentsInStepGuiTest, TheMenuKeysWorkWhenPressed) {
    HC_REQUIRE_DISPLAY();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    app->mainFrame->Raise();
    ASSERT_TRUE(testsupport::WaitFor([] { return wxWindow::FindFocus() != nullptr; })) << "a window takes the keys";
    Press('N', wxMOD_CONTROL);
    ASSERT_TRUE(testsupport::WaitFor([&] { return manager->GetDocumentsVector().size() == 1u; }))
        << "Ctrl+N makes a new document";

    CTimerDoc* document = Open(WriteLevelShot(folder / "KEYS.DAT", 200, 100));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);
    ASSERT_EQ(view->Pages().graphMode, 1);
    ASSERT_TRUE(FocusOn(view->Chart()));
    Press('G', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphMode == 0; })) << "Ctrl+G shows the results";
    ASSERT_TRUE(FocusOn(view->GetViewWindow()));
    Press('G', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphMode == 1; })) << "and the graph again";

    // With the last document closed the keys work again.
    for (wxDocument* open : manager->GetDocumentsVector()) ASSERT_TRUE(manager->CloseDocument(open, true));
    ASSERT_TRUE(testsupport::WaitFor([] { return wxWindow::FindFocus() != nullptr; }));
    Press('N', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return manager->GetDocumentsVector().size() == 1u; }));
}

}  // namespace

namespace {

// The opens of one file, counted by the kernel's file events.
class FileOpens {
public:
    explicit FileOpens(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0) inotify_add_watch(fd_, path.c_str(), IN_OPEN);
    }
    ~FileOpens() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // The opens since the last count.
    int Count() {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN) ++opens;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    int fd_;
};

// The file a download of the shot writes over the plan in hand: the header
// with the shot's date and time, the channels in the order sent, coded with
// runs, their directory, and the plan in hand with the header's texts,
// delays and rate and the timer's plan record taken in.
std::string DownloadedShotFile(const testsupport::SimShot& shot, TestPlanRecord plan) {
    const testsupport::SimShotHeader& header = shot.header;
    std::memset(plan.company, 0, offsetof(TestPlanRecord, ctOpenLow) - offsetof(TestPlanRecord, company));
    char* const texts[] = {plan.company,      plan.station, plan.circuit,     plan.operatorName,
                           plan.manufacturer, plan.model,   plan.serialNumber};
    for (std::size_t i = 0; i < header.texts.size(); ++i) std::strncpy(texts[i], header.texts[i].c_str(), 19);
    plan.delay1 = header.delay1;
    plan.delay2 = header.delay2;
    plan.rateFlags = header.rateFlags;
    plan.contactThreshold = (header.rateFlags & 0x04) ? 217 : 190;
    DevicePlanRecord device{};
    std::memcpy(&device, shot.plan.data(), std::min(shot.plan.size(), sizeof device));
    ConvertDevicePlan(device, plan, 0);
    testsupport::PlanBuilder planBlock;
    planBlock.Bytes(0, std::string_view(reinterpret_cast<const char*>(&plan), kTickwellPlanSize));

    char date[16], time[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", header.month, header.day, header.year);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", header.hour, header.minute, header.second);
    ShotFileBuilder file;
    file.SetForm(ShotFileBuilder::Form::Tickwell)
        .Runs()
        .Type(header.testType)
        .Resistor(header.rateFlags >> 7)
        .DateTime(date, time)
        .Plan(planBlock);
    for (const testsupport::SimChannel& channel : shot.channels) file.Channel(channel.code, channel.samples);
    return file.Build().bytes();
}

TEST_F(DocumentsInStepGuiTest, ADownloadWhileAPlanPageRepaintsWritesTheTimersShotByteForByte) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    CTimerView* planView = OpenPlanView();
    ASSERT_NE(planView, nullptr);
    ASSERT_TRUE(Activate(planView->GetDocument()));
    // The download fills the plan in hand, the active plan document's, from the timer's.
    TestPlanRecord planInHand{};
    const std::string planFile = testsupport::ReadFile(folder / "PRECISE.SET");
    std::memcpy(&planInHand, planFile.data(), std::min(planFile.size(), sizeof planInHand));
    const std::string expected = DownloadedShotFile(OpenShot(3), planInHand);

    WindowEventsUi events(*ui);  // now the transfer's waits dispatch the window events
    wxWindow* planPage = planView->GetViewWindow();
    int paints = 0;
    CountPaints(*planPage, paints);
    // Once the shots are chosen, the plan page repaints whenever events run.
    wxTimer repaint;
    repaint.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        planPage->Refresh();
        planPage->Update();
    });
    timer.instrument.shots = {OpenShot(3)};
    ASSERT_TRUE(testsupport::DriveModal<CShotDir>([&] { app->mainFrame->RouteCommand(ID_RETRIEVE_SHOTS); },
                                                  [&](CShotDir& directory) {
                                                      directory.List()->SetSelection(0);
                                                      paints = 0;
                                                      repaint.Start(20);
                                                      testsupport::PressButton(directory, wxID_OK);
                                                  }));
    repaint.Stop();
    EXPECT_GT(paints, 0) << "the plan page repainted inside the download";
    CTimerDoc* downloaded = app->mainFrame->GetActiveTimerDoc();
    ASSERT_NE(downloaded, nullptr);
    const std::string path = Utf8(downloaded->GetFilename());
    EXPECT_TRUE(path.ends_with("SHOT003.DAT")) << path;
    const std::string written = testsupport::ReadFile(path);
    const auto differ = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
    EXPECT_TRUE(written == expected) << "the file holds the timer's shot: " << written.size() << " bytes for "
                                     << expected.size() << ", the first differing at "
                                     << (differ.first - written.begin());
    EXPECT_STRNE(downloaded->records.plan.company, "PRECISE");
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

// The results panel shows a shot's plan in the shot's own units; a value
// typed there after a command left a metric plan in hand is stored in the
// English shot's inches, and the limits nobody typed stay as they were.
TEST_F(DocumentsInStepGuiTest, AValueTypedIntoAnEnglishShotsPanelAfterAMetricPlanWasLoadedIsInInches) {
    HC_REQUIRE_DISPLAY();
    testsupport::PlanBuilder plan = ReadoutPlan();
    plan.TravelLimits(0, 1.5, 9.5, 2.5, 3.5, 0.1, 0.5, 0.2, 0.4);
    CTimerDoc* document = Open(WriteLevelShot(folder / "ENGLISH.DAT", 200, 100, plan));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);
    ASSERT_TRUE(ShowResultsSide(view, 1));  // the plan's limits in the panel's fields
    const TravelAnalysis before = document->records.plan.openTravel;

    const std::string metric = folder / "MET.SET";
    testsupport::PlanBuilder().Units(kUnitsMetric).WriteTickwellSet(metric);
    ASSERT_EQ(LoadPlan(metric), 1);
    COXEdit* strokeHigh = view->Panel()->ValueFieldControl(22);
    ASSERT_NE(strokeHigh, nullptr);
    TypeIntoField(strokeHigh, "3.25");
    const TravelAnalysis after = document->records.plan.openTravel;
    EXPECT_DOUBLE_EQ(after.strokeHigh, 3.25);
    EXPECT_DOUBLE_EQ(after.strokeLow, before.strokeLow);
    EXPECT_DOUBLE_EQ(after.overtravelHigh, before.overtravelHigh);
    EXPECT_DOUBLE_EQ(after.velocityHigh, before.velocityHigh);
}

TEST_F(DocumentsInStepGuiTest, PageKeysAfterAMetricPlanWasLoadedDrawAnEnglishShotInInches) {
    HC_REQUIRE_DISPLAY();
    CTimerDoc* document = Open(WriteLevelShot(folder / "ENGLISH.DAT", 200, 100));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);
    const std::vector<std::string> titles = AxisTitles(view);
    ASSERT_NE(std::find(titles.begin(), titles.end(), "Travel (in.)"), titles.end());
    const auto readout = [&] { return ReadoutAt(view, 0.9, {tickwell::kReadoutStroke}); };
    const std::vector<std::string> inches = readout();
    // The chart holds the keys already (a shot just opened taking them is
    // tested on its own) and the pointer rests over it: no activation and no
    // cursor move come between the command and the key.
    ASSERT_TRUE(FocusOn(view->Chart()));
    wxPoint seen;
    const auto onMove = [&](wxMouseEvent& event) {
        seen = event.GetPosition();
        event.Skip();
    };
    view->Chart()->Bind(wxEVT_MOTION, onMove);
    wxUIActionSimulator pointer;
    pointer.MouseMove(KeyPoint() - wxPoint(5, 5));
    pointer.MouseMove(KeyPoint());
    const bool resting = testsupport::WaitFor([&] { return seen == view->Chart()->ScreenToClient(KeyPoint()); });
    view->Chart()->Unbind(wxEVT_MOTION, onMove);
    ASSERT_TRUE(resting) << "the pointer rests over the chart";

    // A command left a metric plan in hand.
    const std::string metric = folder / "MET.SET";
    testsupport::PlanBuilder().Units(kUnitsMetric).WriteTickwellSet(metric);
    ASSERT_EQ(LoadPlan(metric), 1);
    wxUIActionSimulator keys;  // the pointer stays where it rests
    keys.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphPage == 1; }));
    keys.Char(WXK_PAGEUP);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphPage == 0; }));
    EXPECT_EQ(AxisTitles(view), titles);
    EXPECT_EQ(readout(), inches);
}

TEST_F(DocumentsInStepGuiTest, CursorMovesReadNoFileAndAMovedShotFileRaisesNoBox) {
    HC_REQUIRE_DISPLAY();
    CTimerDoc* other = Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50));
    const std::string path = WriteLevelShot(folder / "MOVED.DAT", 200, 100);
    CTimerDoc* document = Open(path);
    ASSERT_TRUE(other && document && OpenPlanView());
    ASSERT_TRUE(Activate(document));
    CTimerView* view = ViewOf(document);
    FileOpens opens(path);
    ASSERT_TRUE(opens.ok());
    const std::initializer_list<int> columns = {tickwell::kReadoutName, tickwell::kReadoutCurrent,
                                                tickwell::kReadoutVoltage, tickwell::kReadoutStroke};
    std::vector<std::vector<std::string>> shown;
    for (int move = 0; move < 10; ++move) shown.push_back(ReadoutAt(view, 0.05 + 0.09 * move, columns));
    EXPECT_EQ(opens.Count(), 0) << "ten cursor moves";
    EXPECT_EQ(shown[5], (std::vector<std::string>{"MOVED", "11.81", "100", shown[5][3]}));

    std::filesystem::rename(path, folder / "ELSEWHERE.DAT");
    ASSERT_TRUE(Activate(other));
    ASSERT_TRUE(Activate(document));
    for (int move = 0; move < 10; ++move) EXPECT_EQ(ReadoutAt(view, 0.05 + 0.09 * move, columns), shown[move]);
    for (const auto& box : ui->shown) ADD_FAILURE() << box.text;
}

TEST_F(DocumentsInStepGuiTest, PageDownAndF8WorkOnAShotJustOpenedWithoutAClick) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(OpenPlanView());
    CTimerDoc* document = Open(WriteLevelShot(folder / "KEYS.DAT", 200, 100));
    ASSERT_NE(document, nullptr);
    CTimerView* view = ViewOf(document);
    app->mainFrame->Raise();
    ASSERT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() == view->Chart(); }))
        << "the chart takes the keys";
    Press(WXK_PAGEDOWN);
    EXPECT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphPage == 1; })) << "Page Down pages";
    EXPECT_TRUE(testsupport::DriveModal<COverride>(
        [&] { Press(WXK_F8); }, [](COverride& dialog) { testsupport::PressButton(dialog, wxID_CANCEL); }))
        << "F8 opens the contact override";
}

}  // namespace

TEST_F(DocumentsInStepGuiTest, SaveAsListsTheShotsInAnyLetterCase) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(Open(WriteLevelShot(folder / "SHOT.DAT", 200, 100)));
    WindowEventsUi events(*ui);
    events.realChooser = true;
    // The toolkit's own chooser is no top-level window of the library: it is
    // caught as it is shown modally.
    struct ChooserShown : wxModalDialogHook {
        int Enter(wxDialog* dialog) override {
            if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) chooser = file;
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}
        wxFileDialog* chooser = nullptr;
    } shown;
    shown.Register();
    std::vector<bool> listed;
    wxTimer poll;
    wxStopWatch watch;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (shown.chooser && shown.chooser->IsShown()) {
            for (const char* name : {"SHOT.DAT", "shot.dat", "Shot.Dat", "SHOT.TXT"})
                listed.push_back(testsupport::ChooserLists(*shown.chooser, name));
            shown.chooser->EndModal(wxID_CANCEL);
        } else if (watch.Time() < 10000) {
            poll.StartOnce(20);
        }
    });
    poll.StartOnce(20);
    EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Save Test Record As..."}));
    poll.Stop();
    shown.Unregister();
    EXPECT_EQ(listed, (std::vector<bool>{true, true, true, false}));
}

// A bare name typed into the real chooser of each save command, where that
// name with the command's extension exists: the question names the file
// written; No leaves it as it was, Yes replaces it (a saved shot retitles).
TEST_F(DocumentsInStepGuiTest, ABareExistingNameTypedIntoASaveChooserAsksAboutTheFileWritten) {
    HC_REQUIRE_DISPLAY();
    const std::string shot = WriteLevelShot(folder / "SHOT.DAT", 200, 100);
    CTimerDoc* document = Open(shot);
    ASSERT_NE(document, nullptr);
    CTimerView* view = ViewOf(document);
    WindowEventsUi events(*ui);
    events.realChooser = true;
    struct Command {
        const char* item;
        std::filesystem::path folder;
        const char* written;
        bool retitles;
    };
    const Command commands[] = {
        {"Save Test Record As...", tickwell::ShotFolderOf(shot), "keep.dat", true},
        {"Export Text...", tickwell::ExportTextFolder(shot), "keep.txt", false},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.item);
        const std::filesystem::path kept = command.folder / command.written;
        const std::string before = "kept as it was\n";
        std::ofstream(kept, std::ios::binary) << before;
        const std::string question =
            std::string("A file named \"") + command.written + "\" already exists. Do you want to replace it?";
        const std::string named = Utf8(document->GetFilename());
        const auto saveAs = [&] {
            EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", command.item}));
        };

        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::No};
        ASSERT_EQ(testsupport::AcceptSaveChooser(saveAs, "keep"), "");
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, question);
        EXPECT_TRUE(testsupport::ReadFile(kept.string()) == before) << "No leaves the file as it was";
        EXPECT_EQ(Utf8(document->GetFilename()), named);

        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::Yes};
        ASSERT_EQ(testsupport::AcceptSaveChooser(saveAs, "keep"), "");
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, question);
        const std::string after = testsupport::ReadFile(kept.string());
        EXPECT_TRUE(!after.empty() && after != before) << "Yes replaces the file";
        if (command.retitles) {
            EXPECT_EQ(Utf8(document->GetFilename()), kept.string());
            EXPECT_EQ(Utf8(dynamic_cast<wxMDIChildFrame*>(view->GetFrame())->GetTitle()), command.written);
        }
    }
}

// Save As onto the shot's own name in another letter case ("shot" for
// SHOT.DAT) is the same file to the program: the edit is saved in place, as
// Save does, without a question and without a second file.
TEST_F(DocumentsInStepGuiTest, SaveAsOntoTheShotsOwnNameInAnyCaseSavesInPlace) {
    HC_REQUIRE_DISPLAY();
    const std::string shot = WriteLevelShot(folder / "SHOT.DAT", 200, 100);
    CTimerDoc* document = Open(shot);
    ASSERT_TRUE(document && Activate(document));
    WindowEventsUi events(*ui);
    events.realChooser = true;
    ASSERT_TRUE(ShowResultsSide(ViewOf(document), 1));
    ViewOf(document)->Panel()->ValueFieldControl(0)->ChangeValue("12.5");
    ui->shown.clear();
    ASSERT_EQ(testsupport::AcceptSaveChooser(
                  [&] { EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Save Test Record As..."})); },
                  "shot"),
              "");
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.dat"));
    EXPECT_EQ(Utf8(document->GetFilename()), shot);
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(LoadShotHeader(shot), 1);
    EXPECT_EQ(+g_testPlan.ctOpenLow, 12.5);
}

TEST_F(DocumentsInStepGuiTest, AClickOnAShotsTabGivesThePageKeysToItsShownPage) {
    HC_REQUIRE_DISPLAY();
    CTimerDoc* first = Open(WriteLevelShot(folder / "FIRST.DAT", 200, 100));
    CTimerDoc* second = Open(WriteLevelShot(folder / "SECOND.DAT", 140, 50));
    ASSERT_TRUE(first && second);
    CTimerView* view = ViewOf(first);
    app->mainFrame->Raise();
    const auto clickTabOf = [&](CTimerDoc* document) {
        auto* frame = dynamic_cast<wxMDIChildFrame*>(ViewOf(document)->GetFrame());
        std::optional<wxPoint> tab;
        if (!frame || !testsupport::WaitFor([&] { return (tab = testsupport::TabPointOf(*frame)).has_value(); }))
            return false;
        wxUIActionSimulator mouse;
        mouse.MouseMove(*tab);
        wxYield();
        mouse.MouseClick();
        return testsupport::WaitFor([&] { return app->mainFrame->GetActiveTimerDoc() == document; });
    };

    // On the graph: the chart is never clicked.
    ASSERT_TRUE(clickTabOf(first));
    Press(WXK_PAGEDOWN);
    EXPECT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphPage == 1; })) << "Page Down pages";
    EXPECT_TRUE(testsupport::DriveModal<COverride>(
        [&] { Press(WXK_F8); }, [](COverride& dialog) { testsupport::PressButton(dialog, wxID_CANCEL); }))
        << "F8 opens the contact override";

    // On the results page, back from the other shot's tab.
    app->mainFrame->RouteCommand(ID_GRAPH_RESULTS);
    ASSERT_EQ(view->Pages().graphMode, 0);
    ASSERT_TRUE(clickTabOf(second));
    ASSERT_TRUE(clickTabOf(first));
    Press(WXK_PAGEDOWN);
    EXPECT_TRUE(testsupport::WaitFor([&] { return view->Pages().resultsPage == 1; })) << "Page Down shows the plan page";
    EXPECT_EQ(ViewOf(second)->Pages().resultsPage, 0);
}

namespace {

// Two low-rate shots whose results and read-outs hang on what they own: an
// old-format shot (0.125 ms a sample) and a new-format one (0.1 ms) with a
// manual stroke of 3.0 in. over a 2.0 in. T1 and a 4.0 in. T2, its page
// listing T2 first.
constexpr int kLowRateSamples = 10000;

std::string WriteSequenceShot(const std::string& path, bool oldFormat) {
    testsupport::PlanBuilder plan;
    plan.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0);
    plan.U16(1200, 1);  // slot 0: contact 1
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(1);
    if (oldFormat) {
        plan.U16(1200 + 2 * 16, 1);
        shot.Identifier(0xAB01);
    } else {
        plan.ManualStroke(3.0).U16(1200 + 2 * 16, 2).U16(1200 + 2 * 17, 1);
    }
    shot.Plan(plan)
        .Channel(1, testsupport::ContactTrace(kLowRateSamples, {oldFormat ? 1600 : 2000}))
        .Channel(28, testsupport::TravelRamp(kLowRateSamples, 1500, 1900, 1000, 1400));
    if (!oldFormat) shot.Channel(29, testsupport::TravelRamp(kLowRateSamples, 1500, 2300, 1000, 1800));
    return shot.Write(path);
}

}  // namespace

// Each command's values, with two shots open in either order (one old format
// and one with a manual stroke) and an overlay of both, equal those of the
// same command run on that shot alone after a fresh start: the batch
// workbook, Test Export, the results page and the read-out at chosen times.
class CommandsInSequenceGuiTest : public DocumentsInStepGuiTest,
                                  public testing::WithParamInterface<bool> {
protected:
    // Test Export of the document, as the menu runs it: the XML report's
    // contact and travel cells.
    Values TestExport(CTimerDoc* document) {
        Values values;
        EXPECT_TRUE(Activate(document));
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "File Utilities", "Test Export"}));
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_file(document->XmlPath.c_str())) << document->XmlPath;
        int n = 0;
        for (const char* path : {"//traveldata//*[not(*)]", "//*[contactchannel]/*[not(*)]"}) {
            for (const pugi::xpath_node& leaf : xml.select_nodes(path))
                values["xml " + std::to_string(n++) + " " + leaf.node().name()] = leaf.node().child_value();
        }
        return values;
    }
    // The results page's text and the read-out at two times.
    Values OnScreen(CTimerDoc* document) {
        Values values;
        CTimerView* view = ViewOf(document);
        // The graph is shown: the page as the printer draws it.
        values["results page"] = ShownPageText(view, true);
        for (const double share : {0.17, 0.2, 0.6}) {
            const auto cells = ReadoutRows(view, share);
            for (std::size_t i = 0; i < cells.size(); ++i)
                values["read-out at " + std::to_string(share) + " " + std::to_string(i)] = cells[i];
        }
        return values;
    }
    // The time, stroke and velocity of every row of the read-out.
    std::vector<std::string> ReadoutRows(CTimerView* view, double share) {
        std::vector<std::string> cells = ReadoutAt(view, share, {tickwell::kReadoutTime});
        const platform::chart::Table& table = view->Chart()->Model().tables.at(0);
        for (int row = 1; row < table.rows; ++row)
            for (int column : {tickwell::kReadoutName, tickwell::kReadoutStroke, tickwell::kReadoutVelocity})
                cells.push_back(table.Cell(row, column).text);
        return cells;
    }
    static void ExpectSame(const Values& alone, const Values& now, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(alone.empty());
        for (const auto& [key, value] : alone) {
            const auto it = now.find(key);
            ASSERT_NE(it, now.end()) << key;
            EXPECT_EQ(it->second, value) << key;
        }
    }
    void CloseAll() {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        for (wxDocument* open : manager->GetDocumentsVector()) ASSERT_TRUE(manager->CloseDocument(open, true));
    }
};

TEST_P(CommandsInSequenceGuiTest, EachCommandGivesWhatItGivesAlone) {
    HC_REQUIRE_DISPLAY();
    app->InstallDir = std::string(HC_INSTALL_BIN_DIR) + "/";
    app->AutoExportXml = 1;
    const bool oldFirst = GetParam();
    WriteSequenceShot(folder / "OLD.DAT", true);
    WriteSequenceShot(folder / "NEW.DAT", false);
    const std::string first = oldFirst ? "OLD.DAT" : "NEW.DAT";
    const std::string second = oldFirst ? "NEW.DAT" : "OLD.DAT";

    // Alone, from a fresh start: each batch workbook, the overlay, then each
    // shot shown and exported on its own.
    std::map<std::string, Values> alone;
    for (const std::string& name : {first, second}) alone["batch " + name] = BatchWorkbook(name);
    auto* overlay = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({first, second}));
    ASSERT_NE(overlay, nullptr);
    alone["overlay"] = OnScreen(overlay);
    CloseAll();
    for (const std::string& name : {first, second}) {
        CTimerDoc* document = Open(folder / name);
        ASSERT_NE(document, nullptr);
        alone["screen " + name] = OnScreen(document);
        alone["export " + name] = TestExport(document);
        CloseAll();
    }

    // Both open, the second active, then the overlay: each command in turn,
    // each shot's among the other's.
    CTimerDoc* a = Open(folder / first);
    CTimerDoc* b = Open(folder / second);
    ASSERT_TRUE(a && b);
    ExpectSame(alone["export " + second], TestExport(b), "Test Export of " + second + " after " + first);
    ExpectSame(alone["batch " + first], BatchWorkbook(first), "batch workbook of " + first + " with " + second + " active");
    ExpectSame(alone["screen " + first], OnScreen(a), "results page and read-out of " + first);
    ExpectSame(alone["export " + first], TestExport(a), "Test Export of " + first + " after " + second);
    ExpectSame(alone["screen " + second], OnScreen(b), "results page and read-out of " + second + " after " + first + "'s export");
    overlay = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({first, second}));
    ASSERT_NE(overlay, nullptr);
    ExpectSame(alone["batch " + second], BatchWorkbook(second), "batch workbook of " + second + " with the overlay active");
    ExpectSame(alone["screen " + first], OnScreen(a), "results page and read-out of " + first + " after the overlay");
    ExpectSame(alone["overlay"], OnScreen(overlay), "the overlay's rows among both shots");
    // Each overlay shot is analysed by its own timing, as when it is open alone.
    for (int slot = 0; slot < 2; ++slot) {
        const tickwell::AnalysisResults& shown = (*overlay->records.slots)[slot].results;
        const tickwell::AnalysisResults& single = (slot == 0 ? a : b)->records.results;
        ASSERT_EQ(shown.contactCount, single.contactCount);
        EXPECT_EQ(shown.contacts[0].closeMain, single.contacts[0].closeMain) << "overlay shot " << slot;
    }
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

INSTANTIATE_TEST_SUITE_P(EachOrder, CommandsInSequenceGuiTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OldFirst" : "NewFirst"; });

namespace {

// A shot of the overlay table: its units, rate, type, travels and manual
// stroke; travel limits in its own units mark its strokes and velocities.
struct UnitsShot {
    const char* name;
    std::uint16_t units;
    std::uint8_t rate;
    std::uint16_t type;  // 0 OPEN, 4 O-C-O
    int travels;
    double manualStroke;  // 0: none
};

std::string WriteUnitsShot(const std::string& path, const UnitsShot& shot) {
    testsupport::PlanBuilder plan;
    plan.Units(shot.units).RateFlags(shot.rate);
    if (shot.manualStroke != 0.0) plan.ManualStroke(shot.manualStroke);
    for (int operation : {0, 1}) {
        plan.TravelPoint(operation, 1, 1, 25.0, 0).TravelPoint(operation, 2, 1, 75.0, 0);
        plan.TravelLimits(operation, 1.0, 10.0, 1.0, 5.0, 0.0, 1.0, 0.0, 1.0);
    }
    plan.U16(1200, 1);  // slot 0: contact 1
    for (int t = 0; t < shot.travels; ++t) plan.U16(1200 + 2 * (16 + t), static_cast<std::uint16_t>(t + 1));
    ShotFileBuilder file;
    file.SetForm(ShotFileBuilder::Form::Tickwell).Type(shot.type).Plan(plan);
    file.Channel(1, testsupport::ContactTrace(kLowRateSamples, shot.type == 4 ? std::vector<int>{2000, 4000, 6000}
                                                                               : std::vector<int>{2000}));
    for (int t = 0; t < shot.travels; ++t)
        file.Channel(28 + t, testsupport::TravelRamp(kLowRateSamples, 1500, 1900 + 200 * t, 1000, 1400 + 300 * t));
    return file.Write(path);
}

}  // namespace

// Ordered overlay pairs of shots that differ in units (English, metric,
// degrees), rate (0.05, 0.5, 1 ms), type (OPEN, O-C-O), travels (1, 3) and
// manual stroke: each overlay shot's results page, its print, its Export
// Text and its workbook equal the same shot's alone, value by value and mark
// by mark, with each shot shown, before and after a refresh.
TEST_F(DocumentsInStepGuiTest, EachOverlayShotIsAnalysedAndShownAsAloneInItsOwnUnits) {
    HC_REQUIRE_DISPLAY();
    const UnitsShot shots[] = {{"ENG.DAT", kUnitsEnglish, 0, 0, 1, 0.0},
                               {"MET.DAT", kUnitsMetric, kRateHalfMs, 4, 3, 10.0},
                               {"DEG.DAT", kUnitsDegrees, kRateOneMs, 0, 1, 90.0}};
    // The results page on screen and printed, and Export Text, of the shot the
    // view shows, and the shot's workbook.
    const auto shown = [&](CTimerView* view, const std::string& exportName, const std::string& shotName) {
        Values values = BatchWorkbook(shotName);
        values["screen"] = ShownPageText(view);
        values["print"] = ShownPageText(view, true);
        const std::string exported = folder / exportName;
        ui->fileAnswers = {exported};
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Export Text..."}));
        values["export text"] = testsupport::ReadFile(exported);
        return values;
    };
    // The user shows overlay shot n's results page: Page Down to the second
    // shot, Page Up back to the first.
    const auto showOverlayShot = [&](CTimerView* view, int n) {
        if (view->Pages().graphMode) app->mainFrame->RouteCommand(ID_GRAPH_RESULTS);
        if (!FocusOn(view->GetViewWindow())) return false;
        for (int press = 0; press < 8 && !(view->Pages().overlayShot == n && view->Pages().resultsPage == 0); ++press) {
            const tickwell::ViewPages before = view->Pages();
            Press(n == 1 ? WXK_PAGEDOWN : WXK_PAGEUP);
            if (!testsupport::WaitFor([&] {
                    return view->Pages().resultsPage != before.resultsPage ||
                           view->Pages().overlayShot != before.overlayShot;
                }))
                return false;
        }
        view->GetViewWindow()->Update();
        return view->Pages().overlayShot == n && view->Pages().resultsPage == 0;
    };

    std::map<std::string, Values> alone;
    for (const UnitsShot& shot : shots) {
        WriteUnitsShot(folder / shot.name, shot);
        CTimerDoc* document = Open(folder / shot.name);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(ShowResultsSide(ViewOf(document), 0));
        alone[shot.name] = shown(ViewOf(document), "alone.txt", shot.name);
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(document, true));
    }
    for (const auto& [first, second] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 2}, std::pair{2, 0},
                                        std::pair{1, 2}, std::pair{2, 1}}) {
        const std::string names[2] = {shots[first].name, shots[second].name};
        SCOPED_TRACE(names[0] + " + " + names[1]);
        auto* overlay = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({names[0], names[1]}));
        ASSERT_NE(overlay, nullptr);
        CTimerView* view = ViewOf(overlay);
        for (const int n : {1, 0, 1}) {
            ASSERT_TRUE(showOverlayShot(view, n)) << n;
            for (const bool refreshed : {false, true}) {
                SCOPED_TRACE(names[n] + (refreshed ? " shown, refreshed" : " shown"));
                // A refresh shows the overlay's graph again: back to the results page.
                if (refreshed) {
                    overlay->UpdateAllViews();
                    ASSERT_TRUE(showOverlayShot(view, n));
                }
                const Values now = shown(view, "overlay.txt", names[n]);
                for (const auto& [form, text] : alone[names[n]]) {
                    // A workbook's cell may be blank; the page, print and text never are.
                    if (form.rfind("batch ", 0) != 0) { EXPECT_FALSE(text.empty()) << form; }
                    ASSERT_TRUE(now.count(form)) << form;
                    EXPECT_EQ(now.at(form), text) << form;
                }
            }
        }
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(overlay, true));
    }
    for (const auto& box : ui->shown) ADD_FAILURE() << box.text;
}

// Limits typed into Setup > Contact Analysis belong to the document's plan:
// Ctrl+Q then asks whether to save them (Cancel keeps the program and the
// document), and Yes on Close writes them into the shot file.
TEST_F(DocumentsInStepGuiTest, LimitsTypedIntoASetupDialogAreAskedForOnExitAndClose) {
    HC_REQUIRE_DISPLAY();
    const std::string path = WriteLevelShot(folder / "LIMITS.DAT", 200, 100);
    CTimerDoc* document = Open(path);
    ASSERT_TRUE(document);
    app->mainFrame->Raise();
    ASSERT_TRUE(testsupport::DriveModal<CCtAnalysis>(
        [&] { testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Contact Analysis", "Open..."}); },
        [&](CCtAnalysis& dialog) {
            // The dialog is not given the keyboard without a window manager:
            // the limit is entered as text, OK is clicked.
            dialog.Edit(1000)->ChangeValue("15.5");
            testsupport::WaitUntilDrawn(dialog);
            testsupport::ClickOn(*dialog.FindWindow(1046));
            if (!testsupport::WaitFor([&] { return !dialog.IsModal(); })) dialog.EndModal(wxID_CANCEL);
        }));
    ASSERT_EQ(+document->records.plan.ctOpenLow, 15.5);

    ui->answers = {platform::MsgAnswer::Cancel};
    Press('Q', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); })) << "Ctrl+Q asks";
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Do you want to save changes to LIMITS.DAT?");
    ASSERT_TRUE(app->mainFrame->IsShown());
    ASSERT_EQ(ViewOf(document)->GetDocument(), document);

    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes};
    EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Close"}));
    EXPECT_EQ(ui->shown.size(), 1u);
    EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
    ASSERT_EQ(LoadShotHeader(path), 1);
    EXPECT_EQ(+g_testPlan.ctOpenLow, 15.5);
}

// Every command that edits a shot's plan, each through its menu or key:
// afterwards Ctrl+Q asks about that shot before any document is closed (Cancel
// keeps the window and both documents), Close with No leaves the file
// byte-identical, and the same edit closed with Yes writes it.
TEST_F(DocumentsInStepGuiTest, AfterEachEditCtrlQAsksAndNoKeepsTheFileYesWritesIt) {
    HC_REQUIRE_DISPLAY();
    struct Edit {
        const char* name;
        std::function<void(CTimerDoc*)> run;
    };
    const auto changeText = [](wxWindow& dialog) {
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
                text->ChangeValue("North Yard");
                return;
            }
        }
    };
    const std::vector<Edit> edits = {
        {"Test Record Description",
         [&](CTimerDoc*) {
             EXPECT_TRUE(testsupport::DriveModal<CShotDescrip>(
                 [&] { testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Test Record Description..."}); },
                 [&](CShotDescrip& dialog) {
                     changeText(dialog);
                     testsupport::ClickOn(*dialog.FindWindow(1046));
                     if (!testsupport::WaitFor([&] { return !dialog.IsModal(); })) dialog.EndModal(wxID_CANCEL);
                 }));
         }},
        {"Measure Unit",
         [&](CTimerDoc*) {
             EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame,
                                                     {"Setup", "Travel Analysis", "Measure Unit", "Metric"}));
         }},
        {"F8 Contact Override",
         [&](CTimerDoc* document) {
             ASSERT_TRUE(FocusOn(ViewOf(document)->Chart()));
             EXPECT_TRUE(testsupport::DriveModal<COverride>([&] { Press(WXK_F8); }, [](COverride& dialog) {
                 dialog.Edit(1000)->ChangeValue("7.5");  // the first operation's main time
                 testsupport::WaitUntilDrawn(dialog);
                 testsupport::ClickOn(*dialog.FindWindow(1046));
                 if (!testsupport::WaitFor([&] { return !dialog.IsModal(); })) dialog.EndModal(wxID_CANCEL);
             }));
         }},
        {"a results-panel field left mid-typing",
         [&](CTimerDoc* document) {
             ASSERT_TRUE(ShowResultsSide(ViewOf(document), 1));
             ViewOf(document)->Panel()->ValueFieldControl(0)->ChangeValue("12.5");
         }},
        {"Graph Color",
         [&](CTimerDoc*) {
             EXPECT_TRUE(testsupport::DriveModal<dlgColorSetup>(
                 [&] { testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Graph Color..."}); },
                 [](dlgColorSetup& dialog) {
                     dialog.GetColorButton(0)->SetColour(wxColour(1, 2, 3));
                     testsupport::PressButton(dialog, wxID_OK);
                 }));
         }},
        {"Channel Display",
         [&](CTimerDoc*) {
             EXPECT_TRUE(testsupport::DriveModal<CGraphSetup>(
                 [&] { testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Channel Display..."}); },
                 [](CGraphSetup& dialog) {
                     wxTextCtrl* slot = FirstOf<wxTextCtrl>(dialog);
                     ASSERT_TRUE(slot);
                     slot->ChangeValue(slot->GetValue() == "1" ? "2" : "1");
                     testsupport::WaitUntilDrawn(dialog);
                     testsupport::ClickOn(*dialog.FindWindow(1046));
                     if (!testsupport::WaitFor([&] { return !dialog.IsModal(); })) dialog.EndModal(wxID_CANCEL);
                 }));
         }},
        {"Toggle Resistor Flag",
         [&](CTimerDoc*) {
             EXPECT_TRUE(testsupport::DriveModal<CResDlg>(
                 [&] { testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Diagnostics", "Toggle Resistor Flag"}); },
                 [](CResDlg& dialog) {
                     wxRadioBox* range = FirstOf<wxRadioBox>(dialog);
                     ASSERT_TRUE(range);
                     range->SetSelection((range->GetSelection() + 1) % 4);
                     testsupport::PressButton(dialog, wxID_OK);
                 }));
         }},
        {"Use Test Plan",
         [&](CTimerDoc*) {
             PickPlan chooser;
             chooser.path = testsupport::PlanBuilder().Manufacturer("OTHER").WriteTickwellSet(folder / "OTHER.SET");
             SetPlanDialogs(&chooser);
             EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Use Test Plan..."}));
             SetPlanDialogs(nullptr);
         }},
    };
    CTimerDoc* other = Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50));
    ASSERT_TRUE(other);
    int n = 0;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::string name = "EDIT" + std::to_string(++n) + ".DAT";
        const std::string path = WriteLevelShot(folder / name, 200, 100);
        const std::string before = testsupport::ReadFile(path);
        const std::string question = "Do you want to save changes to " + name + "?";
        const auto openAndEdit = [&] {
            CTimerDoc* document = Open(path);
            if (!document || !Activate(document)) return static_cast<CTimerDoc*>(nullptr);
            app->mainFrame->Raise();
            edit.run(document);
            return document;
        };
        CTimerDoc* document = openAndEdit();
        ASSERT_TRUE(document);

        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::Cancel};
        Press('Q', wxMOD_CONTROL);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); })) << "Ctrl+Q asks";
        EXPECT_EQ(ui->shown[0].text, question);
        EXPECT_EQ(ui->shown.size(), 1u);
        EXPECT_TRUE(app->mainFrame->IsShown());
        EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 2u)
            << "Cancel keeps every document open, the unmodified one too";

        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::No};
        ASSERT_TRUE(Activate(document));
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Close"}));
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, question);
        EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 1u);
        EXPECT_TRUE(testsupport::ReadFile(path) == before) << "No keeps the file byte-identical";

        document = openAndEdit();
        ASSERT_TRUE(document);
        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::Yes};
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Close"}));
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, question);
        EXPECT_FALSE(testsupport::ReadFile(path) == before) << "Yes writes the edit";
    }
}

// A new document (Ctrl+N) holds no shot, only the current plan: after its
// plan is edited, Close asks; Yes saves the plan as a test plan under the name
// the "Save Test Plan" prompt asks for (never the file chooser of a shot), No
// drops the edit.
TEST_F(DocumentsInStepGuiTest, ANewDocumentsPlanEditIsAskedForAndYesSavesItAsATestPlan) {
    HC_REQUIRE_DISPLAY();
    CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        g_testPlan.unitSystem = kUnitsEnglish;
        app->mainFrame->Raise();
        ASSERT_TRUE(testsupport::WaitFor([] { return wxWindow::FindFocus() != nullptr; })) << "a window takes the keys";
        Press('N', wxMOD_CONTROL);
        ASSERT_TRUE(testsupport::WaitFor([&] { return manager->GetDocumentsVector().size() == 1u; }))
            << "Ctrl+N makes a new document";
        auto* document = dynamic_cast<CTimerDoc*>(manager->GetDocumentsVector()[0]);
        ASSERT_TRUE(document && Activate(document));
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Travel Analysis", "Measure Unit", "Metric"}));
        ASSERT_TRUE(document->IsModified());

        ui->shown.clear();
        ui->prompts.clear();
        ui->fileRequests.clear();
        ui->answers = {answer};
        ui->promptAnswers = {std::string("NEWPLAN")};
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Close"}));
        ASSERT_FALSE(ui->shown.empty());
        EXPECT_EQ(ui->shown[0].text.rfind("Do you want to save changes to ", 0), 0u) << ui->shown[0].text;
        EXPECT_EQ(ui->shown[0].defaultAnswer, platform::MsgAnswer::Yes);
        EXPECT_TRUE(ui->fileRequests.empty()) << "no file chooser";
        EXPECT_EQ(ui->prompts.size(), answer == platform::MsgAnswer::Yes ? 1u : 0u);
        EXPECT_TRUE(manager->GetDocumentsVector().empty());
        const std::string saved = folder / "NEWPLAN.SET";
        ASSERT_EQ(std::filesystem::exists(saved), answer == platform::MsgAnswer::Yes);
        if (answer == platform::MsgAnswer::Yes) {
            ASSERT_EQ(LoadPlan(saved), 1);
            EXPECT_EQ(g_testPlan.unitSystem, kUnitsMetric) << "the edited plan is saved";
        }
    }
}

// Ctrl+Q over two edited shots asks about each in turn before any closes:
// Yes writes the first, No leaves the second byte-identical, and the program ends.
TEST_F(DocumentsInStepGuiTest, CtrlQOverTwoEditedShotsAsksAboutEachYesWritesNoKeeps) {
    HC_REQUIRE_DISPLAY();
    const std::string first = WriteLevelShot(folder / "FIRST.DAT", 200, 100);
    const std::string second = WriteLevelShot(folder / "SECOND.DAT", 140, 50);
    const std::string firstBefore = testsupport::ReadFile(first);
    const std::string secondBefore = testsupport::ReadFile(second);
    for (const std::string& path : {first, second}) {
        CTimerDoc* document = Open(path);
        ASSERT_TRUE(document && Activate(document));
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Travel Analysis", "Measure Unit", "Metric"}));
        ASSERT_TRUE(document->IsModified());
    }
    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::No};
    app->mainFrame->Raise();
    wxWeakRef<wxWindow> frame(app->mainFrame);
    Press('Q', wxMOD_CONTROL);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "the main frame did not go";
    app->mainFrame = nullptr;
    ASSERT_EQ(ui->shown.size(), 2u) << "Ctrl+Q asks about each";
    EXPECT_EQ(ui->shown[0].text, "Do you want to save changes to FIRST.DAT?");
    EXPECT_EQ(ui->shown[1].text, "Do you want to save changes to SECOND.DAT?");
    EXPECT_FALSE(testsupport::ReadFile(first) == firstBefore) << "Yes writes the first";
    EXPECT_TRUE(testsupport::ReadFile(second) == secondBefore) << "No keeps the second byte-identical";
}

// A field of the results panel, the value typed into it and whether a plan
// and the XML report hold it.
struct PanelEdit {
    const char* name;
    int page;  // the results page that shows the field
    std::function<COXEdit*(CTimerView*)> field;
    const char* typed;
    std::function<bool(const TestPlanRecord&)> holds;
    std::function<bool(const pugi::xml_document&)> inXml;
};

// A value typed into the results panel and left mid-typing (no Enter, no
// other field), in a text field and in a number field, is what every command
// that reads or writes the plan or the shot takes, each from its menu or key:
// the field still shows it, the document's plan holds it, and so does every
// file written: the text export, the XML of Test Export answered No (its
// reports go below Report/, the saved shot's Pdf/ report stays
// byte-identical), the shot file of every save, the test plan saved. Close
// and Exit answered No leave the shot file byte-identical.
TEST_F(DocumentsInStepGuiTest, EveryCommandTakesTheFieldLeftMidTyping) {
    HC_REQUIRE_DISPLAY();
    const std::vector<PanelEdit> edits = {
        {"Company (text)", 0, [](CTimerView* view) { return view->Panel()->DescriptionField(0); }, "FORMCO",
         [](const TestPlanRecord& plan) { return FieldText(plan.company) == "FORMCO"; },
         [](const pugi::xml_document& xml) {
             return std::string(xml.select_node("//company").node().child_value()) == "FORMCO";
         }},
        {"Open Contact Low (number)", 1, [](CTimerView* view) { return view->Panel()->ValueFieldControl(0); }, "12.5",
         [](const TestPlanRecord& plan) { return plan.ctOpenLow == 12.5; },
         [](const pugi::xml_document& xml) {
             return std::stod(xml.select_node("//testplandata/ctopenlow").node().child_value()) == 12.5;
         }},
    };
    const PanelEdit* edit = nullptr;  // the row in hand
    CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
    const auto menu = [&](std::initializer_list<wxString> path) {
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, path));
    };
    // Ctrl+Q answered so that the program ends.
    const auto exit = [&] {
        app->mainFrame->Raise();
        wxWeakRef<wxWindow> frame(app->mainFrame);
        Press('Q', wxMOD_CONTROL);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "Ctrl+Q did not end the program";
        app->mainFrame = nullptr;
    };
    // Tickwell starts again on the same folders.
    const auto startAgain = [&] {
        TearDown();
        SetUp();
        ExportAllReports();
        CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
    };
    // A save over the shot's existing file asks in its "Save" dialog: Overwrite.
    const auto overwriting = [](const std::function<void()>& save) {
        EXPECT_TRUE(testsupport::DriveModal<dlgOverwrite>(
            save, [](dlgOverwrite& dialog) { EXPECT_TRUE(testsupport::PressLabelled(dialog, "Overwrite")); }))
            << "no Save dialog";
    };
    struct Command {
        const char* name;
        std::function<void(CTimerDoc*)> run;
        bool saves;           // the shot file is written
        bool closes = false;  // the document is gone
        bool savedElsewhere = false;  // the document is saved under another name
    };
    const std::string exported = folder / "typed.txt";
    const std::string savedAs = folder / "SAVEDAS.DAT";
    const std::string plan = folder / "TYPEDPLAN.SET";
    using A = platform::MsgAnswer;
    const auto closing = [&](bool exiting, A answer) {
        return [&, exiting, answer](CTimerDoc*) {
            ui->answers = {answer};
            if (exiting)
                exit();
            else
                menu({"File", "Close"});
            EXPECT_FALSE(ui->shown.empty() || ui->shown[0].text.rfind("Do you want to save changes to ", 0) != 0u)
                << "the question";
            if (exiting) startAgain();
        };
    };
    // A print job into PDF files: the printed results show the typed text.
    const auto printing = [&](std::initializer_list<wxString> path) {
        PdfPrintSink printer(folder / "typedprint");
        menu(path);
        ASSERT_FALSE(printer.files.empty()) << "nothing printed";
        if (!std::string(edit->name).starts_with("Company")) return;
        std::string printed;
        for (const std::string& file : printer.files) {
            const auto pdf = pdfprobe::Open(file);
            ASSERT_TRUE(pdf) << file;
            for (int page = 0; page < pdf->pages(); ++page) printed += pdfprobe::PageText(*pdf, page);
        }
        EXPECT_NE(printed.find("FORMCO"), std::string::npos) << printed;
    };
    // Print Preview: the preview's pages, drawn into a PDF, show the typed text.
    const auto previewing = [&] {
        menu({"File", "Print Preview"});
        wxPreviewControlBar* bar = nullptr;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (dynamic_cast<wxPreviewFrame*>(window))
                    for (wxWindow* child : window->GetChildren())
                        if ((bar = dynamic_cast<wxPreviewControlBar*>(child))) return true;
            return false;
        })) << "no preview";
        wxPrintPreviewBase* preview = bar->GetPrintPreview();
        ASSERT_TRUE(preview && preview->GetPrintout());
        const std::string file = folder / "preview.pdf";
        PrintoutToPdf(*preview->GetPrintout(), preview->GetPrintDialogData().GetPrintData(), file);
        wxWeakRef<wxWindow> frame(bar->GetParent());
        frame->Close(true);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "the preview did not close";
        if (!std::string(edit->name).starts_with("Company")) return;
        const auto pdf = pdfprobe::Open(file);
        ASSERT_TRUE(pdf) << file;
        std::string shown;
        for (int page = 0; page < pdf->pages(); ++page) shown += pdfprobe::PageText(*pdf, page);
        EXPECT_NE(shown.find("FORMCO"), std::string::npos) << shown;
    };
    const std::vector<Command> commands = {
        {"Export Text",
         [&](CTimerDoc*) {
             ui->fileAnswers = {exported};
             menu({"File", "Export Text..."});
             // The text report shows the plan's texts, not its limits.
             if (std::string(edit->name).starts_with("Company")) {
                 EXPECT_NE(testsupport::ReadFile(exported).find("Company: FORMCO\n"), std::string::npos);
             }
         },
         false},
        {"Test Export -> No",
         [&](CTimerDoc* document) {
             ui->answers = {A::No};
             menu({"File", "File Utilities", "Test Export"});
             ASSERT_EQ(ui->shown.size(), 1u);
             EXPECT_EQ(ui->shown[0].text, ExportOfChangesQuestion(document->TempReportPdfPath));
             pugi::xml_document xml;
             ASSERT_TRUE(xml.load_file(document->XmlPath.c_str())) << document->XmlPath;
             EXPECT_TRUE(edit->inXml(xml)) << "the XML report holds it";
             EXPECT_TRUE(std::filesystem::exists(document->TempReportPdfPath)) << "where the question says";
         },
         false},
        {"Test Export -> Yes",
         [&](CTimerDoc*) {
             ui->answers = {A::Yes};
             menu({"File", "File Utilities", "Test Export"});
         },
         true},
        {"Save (Ctrl+S)",
         [&](CTimerDoc*) {
             overwriting([&] { Press('S', wxMOD_CONTROL); });
             EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
         },
         true},
        {"Save Test Record As",
         [&](CTimerDoc*) {
             std::filesystem::remove(savedAs);
             ui->fileAnswers = {savedAs};
             menu({"File", "Save Test Record As..."});
             ASSERT_EQ(LoadShotHeader(savedAs), 1);
             EXPECT_TRUE(edit->holds(g_testPlan)) << "the shot saved as";
         },
         false, false, true},
        {"Save Test Plan",
         [&](CTimerDoc*) {
             std::filesystem::remove(plan);
             ui->promptAnswers = {std::string("TYPEDPLAN")};
             menu({"Setup", "Save Test Plan..."});
             ASSERT_EQ(LoadPlan(plan), 1);
             EXPECT_TRUE(edit->holds(g_testPlan)) << "the saved test plan";
         },
         false},
        {"Print Tabulated", [&](CTimerDoc*) { printing({"File", "Print Tabulated"}); }, false},
        {"Print Preview", [&](CTimerDoc*) { previewing(); }, false},
        {"Print All", [&](CTimerDoc*) { printing({"File", "Print All"}); }, false},
        {"Close -> Yes", closing(false, A::Yes), true, true},
        {"Close -> No", closing(false, A::No), false, true},
        {"Exit -> Yes", closing(true, A::Yes), true, true},
        {"Exit -> No", closing(true, A::No), false, true},
    };
    ExportAllReports();
    int n = 0;
    for (const PanelEdit& row : edits) {
        edit = &row;
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(row.name) + " / " + command.name);
            const std::string name = "TYPED" + std::to_string(++n) + ".DAT";
            const std::string path = WriteLevelShot(folder / name, 200, 100);
            CTimerDoc* document = Open(path);
            ASSERT_TRUE(document && Activate(document));
            // The saved shot's reports, made by an export of the shot as saved.
            ui->shown.clear();
            menu({"File", "File Utilities", "Test Export"});
            ASSERT_TRUE(ui->shown.empty()) << ui->shown[0].text;
            const std::string savedShot = testsupport::ReadFile(path);
            const std::string savedReport = testsupport::ReadFile(document->ReportPdfPath);
            ASSERT_FALSE(savedReport.empty());

            CTimerView* view = ViewOf(document);
            ASSERT_TRUE(ShowResultsSide(view, row.page));
            COXEdit* field = row.field(view);
            ASSERT_NE(field, nullptr);
            TypeOverField(field, row.typed);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_FALSE(row.holds(document->records.plan)) << "typed, not yet stored";

            ui->shown.clear();
            command.run(document);
            ASSERT_FALSE(HasFatalFailure());
            if (command.closes) {
                EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
            } else {
                EXPECT_EQ(Utf8(field->GetValue()), row.typed) << "the field still shows it";
                EXPECT_TRUE(row.holds(document->records.plan)) << "the document's plan";
                EXPECT_EQ(document->IsModified(), !command.saves && !command.savedElsewhere);
            }
            ASSERT_EQ(LoadShotHeader(path), 1);
            EXPECT_EQ(row.holds(g_testPlan), command.saves) << "the shot file";
            if (!command.saves) {
                EXPECT_TRUE(testsupport::ReadFile(path) == savedShot) << "the shot file was written";
                EXPECT_TRUE(testsupport::ReadFile(Reports(name)[1]) == savedReport) << "Pdf/ report replaced";
            }
            if (!command.closes) {
                document->Modify(false);
                ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(document, true));
            }
        }
    }
    ui->shown.clear();
}


// A value the results panel refuses, left typed in it, stops every command
// that reads the document: each item of the document menu that reads it (the
// table is made from the menu), the keys that save, print, show the graph,
// make a new document, turn the page and open the contact override, and the
// panel's Edit button. The panel's message is shown once, and the command
// does nothing: no dialog, chooser, prompt, print job, preview, page turn,
// document or file. A value the panel takes, left typed, is what the same
// command reads.
TEST_F(DocumentsInStepGuiTest, ACommandAfterAValueThePanelRefusesStopsWithThePanelsMessage) {
    HC_REQUIRE_DISPLAY();
    const std::string refusal = "Open Contact Low: Please enter a number between 0 and 1000.";
    struct Command {
        std::string name;
        std::function<bool(CTimerView*)> run;  // false: the command could not be given
    };
    std::vector<Command> commands;
    std::set<int> listed;
    std::vector<wxString> popups;
    for (const MenuEntry& entry : DocumentMenu()) {
        if (entry.kind == MenuEntryKind::PopupBegin) popups.push_back(wxStripMenuCodes(wxString::FromUTF8(entry.text)));
        if (entry.kind == MenuEntryKind::PopupEnd) popups.pop_back();
        if (entry.kind != MenuEntryKind::Item || !entry.wired || !CommandReadsActiveDocument(entry.id) ||
            !listed.insert(entry.id).second) {
            continue;
        }
        std::vector<wxString> path = popups;
        const wxString label = wxStripMenuCodes(wxString::FromUTF8(entry.text));
        // A command of the bar's own is the one item of a menu of its name.
        if (path.empty()) {
            wxString title = label;
            while (title.EndsWith(".")) title.RemoveLast();
            path.push_back(title);
        }
        path.push_back(label);
        std::string name;
        for (const wxString& step : path) name += (name.empty() ? "" : " > ") + Utf8(step);
        commands.push_back(
            {name, [this, path](CTimerView*) { return testsupport::ChooseMenuItem(*app->mainFrame, path); }});
    }
    ASSERT_FALSE(commands.empty());
    for (const auto& [key, modifiers, name] : std::vector<std::tuple<int, int, std::string>>{
             {'S', wxMOD_CONTROL, "Ctrl+S"},
             {'P', wxMOD_CONTROL, "Ctrl+P"},
             {'G', wxMOD_CONTROL, "Ctrl+G"},
             {'N', wxMOD_CONTROL, "Ctrl+N"},
             {WXK_PAGEUP, wxMOD_NONE, "Page Up"},
             {WXK_F8, wxMOD_NONE, "F8"}}) {
        commands.push_back({name, [this, key = key, modifiers = modifiers](CTimerView*) {
                                wxUIActionSimulator keys;
                                keys.Char(key, modifiers);
                                wxYield();
                                return true;
                            }});
    }
    commands.push_back({"an Edit button of the plan page", [](CTimerView* view) {
                            for (int id = CResultsPanel::kFirstButtonId + 1;
                                 id < CResultsPanel::kFirstButtonId + CResultsPanel::kButtonCount; ++id) {
                                wxButton* edit = view->Panel()->Button(id);
                                if (!edit || !edit->IsShown()) continue;
                                // What a click on it sends (it may lie below the page's scrolled view).
                                wxCommandEvent click(wxEVT_BUTTON, id);
                                click.SetEventObject(edit);
                                edit->ProcessWindowEvent(click);
                                return true;
                            }
                            return false;
                        }});

    PdfPrintSink printer(folder / "printed");
    const wxDocManager& manager = *wxDocManager::GetDocumentManager();
    int n = 0;
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        CTimerDoc* document = Open(WriteLevelShot(folder / ("REFUSE" + std::to_string(++n) + ".DAT"), 200, 100));
        ASSERT_TRUE(document && Activate(document));
        CTimerView* view = ViewOf(document);
        ASSERT_TRUE(ShowResultsSide(view, 1));
        COXEdit* field = view->Panel()->ValueFieldControl(0);
        ASSERT_NE(field, nullptr);
        const double kept = document->records.plan.ctOpenLow;

        for (const bool refused : {true, false}) {
            SCOPED_TRACE(refused ? "refused" : "taken");
            TypeOverField(field, refused ? "1234567890" : "12.5");
            ASSERT_FALSE(HasFatalFailure());
            const auto filesBefore = FilesIn(folder.path());
            const std::size_t windowsBefore = wxTopLevelWindows.GetCount();
            const std::size_t documentsBefore = manager.GetDocumentsVector().size();
            const std::size_t jobsBefore = printer.files.size();
            const tickwell::ViewPages pagesBefore = view->Pages();
            ui->shown.clear();
            ui->fileRequests.clear();
            ui->prompts.clear();
            ui->folderRequests.clear();
            CancelEveryDialog dialogs;
            if (refused) {
                if (!command.run(view)) {
                    ADD_FAILURE() << "the command could not be given";
                    break;
                }
                testsupport::WaitFor([&] { return !ui->shown.empty(); }, std::chrono::milliseconds(2000));
                EXPECT_EQ(ui->shown.size(), 1u);
                if (!ui->shown.empty()) { EXPECT_EQ(ui->shown[0].text, refusal); }
                EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0];
                EXPECT_TRUE(ui->fileRequests.empty() && ui->prompts.empty() && ui->folderRequests.empty());
                EXPECT_EQ(printer.files.size(), jobsBefore) << "nothing printed";
                EXPECT_EQ(wxTopLevelWindows.GetCount(), windowsBefore) << "no preview";
                EXPECT_EQ(manager.GetDocumentsVector().size(), documentsBefore);
                EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), document);
                EXPECT_EQ(view->Pages().resultsPage, pagesBefore.resultsPage);
                EXPECT_EQ(view->Pages().graphMode, pagesBefore.graphMode);
                EXPECT_TRUE(FilesIn(folder.path()) == filesBefore) << "no file written";
                EXPECT_EQ(+document->records.plan.ctOpenLow, kept);
                EXPECT_EQ(Utf8(field->GetValue()), "1234567890") << "left to be mended";
            } else {
                // A command may have been given by a key the field's page no
                // longer shows once turned: the value is read all the same.
                command.run(view);
                EXPECT_TRUE(testsupport::WaitFor([&] { return document->records.plan.ctOpenLow == 12.5; }))
                    << document->records.plan.ctOpenLow;
                for (const auto& shown : ui->shown) EXPECT_NE(shown.text.find("Open Contact Low"), 0u) << shown.text;
            }
        }
        // The preview a command opened closes; every document goes unsaved.
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
            if (dynamic_cast<wxPreviewFrame*>(window)) window->Close(true);
        }
        wxYield();
        for (wxDocument* open : manager.GetDocumentsVector()) {
            open->Modify(false);
            ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(open, true));
        }
    }
    ui->shown.clear();
}

// A click on the tab of the shot in front (of one shot open, and of two)
// gives the page keys back to the page shown, on the graph and on the
// results page; so does closing Print Preview with its Close button.
TEST_F(DocumentsInStepGuiTest, AClickOnTheTabInFrontAndClosingThePreviewLeaveTheKeysWithThePage) {
    HC_REQUIRE_DISPLAY();
    CTimerDoc* first = Open(WriteLevelShot(folder / "FIRST.DAT", 200, 100));
    ASSERT_TRUE(first);
    app->mainFrame->Raise();
    int tabFocus = 0;
    app->mainFrame->GetClientWindow()->Bind(wxEVT_SET_FOCUS, [&](wxFocusEvent& event) {
        event.Skip();
        ++tabFocus;
    });
    const auto keysWithPage = [&](CTimerView* view) {
        wxWindow* page = view->Pages().graphMode ? static_cast<wxWindow*>(view->Chart()) : view->GetViewWindow();
        return testsupport::WaitFor([&] { return wxWindow::FindFocus() == page; });
    };
    const auto clickTabInFront = [&](CTimerDoc* document) {
        auto* frame = dynamic_cast<wxMDIChildFrame*>(ViewOf(document)->GetFrame());
        std::optional<wxPoint> tab;
        if (!frame || !testsupport::WaitFor([&] { return (tab = testsupport::TabPointOf(*frame)).has_value(); }))
            return false;
        const int before = tabFocus;
        wxUIActionSimulator mouse;
        mouse.MouseMove(*tab);
        wxYield();
        mouse.MouseClick();
        // The tabs take the focus from the page.
        return testsupport::WaitFor([&] { return tabFocus > before; }) &&
               app->mainFrame->GetActiveTimerDoc() == document;
    };
    const auto pagesAndOverride = [&](CTimerView* view, const char* where) {
        ASSERT_TRUE(keysWithPage(view)) << where;
        const int graphPage = view->Pages().graphPage;
        const int resultsPage = view->Pages().resultsPage;
        Press(WXK_PAGEDOWN);
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return view->Pages().graphPage != graphPage || view->Pages().resultsPage != resultsPage;
        })) << "Page Down pages, " << where;
        Press(WXK_PAGEUP);
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return view->Pages().graphPage == graphPage && view->Pages().resultsPage == resultsPage;
        })) << "Page Up pages back, " << where;
        EXPECT_TRUE(testsupport::DriveModal<COverride>(
            [&] { Press(WXK_F8); }, [](COverride& dialog) { testsupport::PressButton(dialog, wxID_CANCEL); }))
            << "F8 opens the contact override, " << where;
    };
    CTimerView* view = ViewOf(first);

    ASSERT_TRUE(clickTabInFront(first));
    pagesAndOverride(view, "one shot, graph");
    app->mainFrame->RouteCommand(ID_GRAPH_RESULTS);
    ASSERT_EQ(view->Pages().graphMode, 0);
    ASSERT_TRUE(clickTabInFront(first));
    pagesAndOverride(view, "one shot, results");

    CTimerDoc* second = Open(WriteLevelShot(folder / "SECOND.DAT", 140, 50));
    ASSERT_TRUE(second);
    CTimerView* secondView = ViewOf(second);
    ASSERT_TRUE(clickTabInFront(second));
    pagesAndOverride(secondView, "two shots, graph");

    // Print Preview closed with its Close button, on the graph and on the results page.
    for (const int graphMode : {1, 0}) {
        if (secondView->Pages().graphMode != graphMode) app->mainFrame->RouteCommand(ID_GRAPH_RESULTS);
        ASSERT_EQ(secondView->Pages().graphMode, graphMode);
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Print", "Print Preview"}));
        wxPreviewFrame* preview = nullptr;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* frame = dynamic_cast<wxPreviewFrame*>(window); frame && frame->IsShown()) preview = frame;
            return preview != nullptr;
        }));
        wxWindow* close = testsupport::FindLabelledButton(*preview, "Close");
        ASSERT_TRUE(close && testsupport::WaitFor([&] { return close->IsShownOnScreen(); }));
        testsupport::ClickOn(*close);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window == preview) return false;
            return true;
        })) << "the preview closes";
        pagesAndOverride(secondView, graphMode ? "after the preview, graph" : "after the preview, results");
    }
}
