// The browsers and transfer dialogs on the screen: the test browser's rows
// from a folder of shots, sorted on the date and choosing the row's own file;
// the plan download dialog fetching a listed plan through its working dialog;
// the upload dialog settling on a position.

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/CSortListCtrl.h"
#include "framework/dialogs/tests/run_modal.h"
#include "ostaline/app/transfers/dlgUploadTestPlan.h"
#include "ostaline/app/transfers/ostaFileDownload.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using testsupport::InstrumentSimulator;
using testsupport::LinkTransport;
using testsupport::SimulatedLink;

// Reads one column's cell text row by row in the list's current display order, so a whole column
// is checked against one expected vector; an empty list gives an empty vector.
std::vector<std::string> Column(const CSortListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (long i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetCellText(i, column));
    return texts;
}

// Searches the first column in display order, so the index it returns follows the latest sort; it
// gives -1 when no row has the name.
long RowNamed(const CSortListCtrl& list, const std::string& name) {
    for (long i = 0; i < list.GetItemCount(); ++i)
        if (list.GetCellText(i, 0) == name) return i;
    return -1;
}

// The instrument holds plans 1 to 4.
InstrumentSimulator FourPlans() {
    InstrumentSimulator sim;
    for (int n = 1; n <= 4; ++n) {
        testsupport::SimPlan plan;
        plan.number = n;
        // Each plan's record carries the manufacturer "Maker n", so a plan fetched from position n
        // can be told apart by that field, as the download test does with "Maker 3".
        const std::string record = testsupport::DevicePlanBuilder().Manufacturer("Maker " + std::to_string(n)).bytes();
        plan.record.assign(record.begin(), record.end());
        sim.plans.push_back(plan);
    }
    return sim;
}

// Each test gets its own temporary folder, used as both test folder and plan folder, and a
// simulated USB link holding the four plans, which SetUp attaches to the device before any dialog
// is built.
class TransferGui : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        link.Attach(device);
        link.app.TestFolder = dir.path();
        link.app.TestPlanFolder = dir.path();
    }

    testsupport::TempDir dir;
    // Members are built in declaration order, so the folder exists before the link, and the device
    // exists by the time SetUp attaches it.
    SimulatedLink link{LinkTransport::Usb, FourPlans()};
    ostaDevice device;
};

TEST_F(TransferGui, TheTestBrowserListsShotsNewestFirstAndChoosesTheRowsFile) {
    // The expected order puts "new" first: read month first, 03/01/26 is later than 01/05/26,
    // while read day first "old" would be the later shot and lead the list.
    testsupport::ShotFileBuilder().Type(0).DateTime("01/05/26", "10:00:00").Write(dir / "old.dat");
    testsupport::ShotFileBuilder().Type(1).DateTime("03/01/26", "10:00:00").Write(dir / "new.dat");
    // The file with the other identifier gives no row, as the three expected names show.
    testsupport::ShotFileBuilder().Identifier(0x1234).Write(dir / "bad.dat");
    ostaOpenTest dialog;
    const int result = guitest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Open Test");
        // Folder rows stay on top in either direction.
        EXPECT_EQ(Column(*dialog.list, 0), (std::vector<std::string>{"..", "new", "old"}));
        // The browser opens sorted on column 1, the date, with ascending 0, so the newest shot
        // comes first.
        EXPECT_EQ(dialog.list->sortColumn, 1);
        EXPECT_EQ(dialog.list->ascending, 0);
        dialog.list->SortByColumnClick(0);  // the row keeps its own file whatever the order
        dialog.list->SelectOnly(RowNamed(*dialog.list, "old"));
        dialog.OnOK();
    });
    // OnOK ends the modal loop with wxID_OK, which RunModal returns.
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.chosenPath, dir / "old.dat");
    EXPECT_EQ(link.app.TestFolder, dir.path());  // the browser does not move the test folder
}

TEST_F(TransferGui, ThePlanBrowserListsThePlanFolder) {
    std::filesystem::create_directory(dir / "Plans");
    link.app.TestPlanFolder = dir / "Plans";
    testsupport::PlanBuilder().Manufacturer("Maker").WriteSet(dir / "Plans/Bay.set");
    ostaOpenPlan dialog;
    // Setting saveMode to 1 gives the save variant of the browser, with the title checked below.
    dialog.saveMode = 1;
    guitest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Save Test Plan");
        EXPECT_EQ(dialog.folder, dir / "Plans");
        // Column 1 holds each plan's manufacturer; the first row has no text there.
        EXPECT_EQ(Column(*dialog.list, 1), (std::vector<std::string>{"", "Maker"}));
    }, true);
}

TEST_F(TransferGui, APlanPickedInTheDownloadDialogIsFetchedIntoThePlanFolder) {
    ostaFileDownload dialog(device);
    // Setting mode to 1 switches the dialog to test plans, as the title, the "Plan_" file prefix
    // and the four plan rows show.
    dialog.mode = 1;
    guitest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Select Test Plan(s) to Download");
        ASSERT_EQ(Column(*dialog.list, 0), (std::vector<std::string>{"#1", "#2", "#3", "#4"}));
        EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCTestDownload::kFilePrefixId))->GetValue(), "Plan_");
        dialog.list->SortByColumnClick(0);
        dialog.list->SortByColumnClick(0);  // descending: #4 first
        // After the descending sort #3 is at row 1, where #2 stood before the sort; the file
        // checked below must still be Plan_3.set.
        dialog.list->SelectOnly(RowNamed(*dialog.list, "#3"));
        dialog.OnDownload();  // runs the working dialog until the transfer ends
    }, true);
    auto plan = std::make_unique<ostaGlobals>();
    ASSERT_EQ(plan->LoadPlan(dir / "Plan_3.set"), 1);
    EXPECT_STREQ(plan->plan.manufacturer, "Maker 3");
    EXPECT_FALSE(std::filesystem::exists(dir / "Plan_4.set"));
}

TEST_F(TransferGui, TheUploadDialogTakesTheNextFreePositionOrAPickedPlan) {
    {
        dlgUploadTestPlan dialog(device);
        const int result = guitest::RunModal(dialog, [&] {
            EXPECT_EQ(dialog.list->GetItemCount(), 4);
            auto* edit = static_cast<wxTextCtrl*>(dialog.FindWindow(dlgUploadTestPlan::kRecordId));
            // 100 is outside the positions the message names, so OnOK leaves the dialog open and
            // shows that single message instead of ending.
            edit->SetValue("100");
            dialog.OnOK();
            EXPECT_TRUE(dialog.IsModal());
            ASSERT_EQ(link.ui->shown.size(), 1u);
            EXPECT_EQ(link.ui->shown[0].text, "Please Select a test plan from 1 - 99");
            // With the field empty the position falls back to the one after the last listed plan:
            // plans 1 to 4 give 5.
            edit->SetValue("");
            dialog.OnOK();
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.record, 5);
    }
    dlgUploadTestPlan dialog(device);
    guitest::RunModal(dialog, [&] {
        dialog.list->SelectOnly(RowNamed(*dialog.list, "#2"));
        // OnClickList copies the selected row's number into the position field, which OnOK then
        // reads, so the record becomes 2.
        dialog.OnClickList();
        EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(dlgUploadTestPlan::kRecordId))->GetValue(), "2");
        dialog.OnOK();
    });
    EXPECT_EQ(dialog.record, 2);
}

}  // namespace
