// Ostaline worked from the keyboard alone, with real keys: Ctrl+O opens Open
// Test, and Enter in its file name field opens the shot named.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>

#include "framework/dialogs/dlgHCOpenTest.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/shell/tests/osta_app_gui_fixture.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using testsupport::DriveModal;
using testsupport::WaitFor;

class KeyboardGuiTest : public OstaAppGuiTest {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        OstaAppGuiTest::SetUp();
        ASSERT_TRUE(app->InitInstance({"Ostaline"}));
        app->TestFolder = folder.path();
        app->mainFrame->Raise();
        ASSERT_TRUE(testsupport::WaitUntilDrawn(*app->mainFrame));
        // Without a window manager the keys go to the window under the pointer.
        wxUIActionSimulator().MouseMove(app->mainFrame->GetScreenPosition() + wxPoint(300, 400));
        ASSERT_TRUE(WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && wxGetTopLevelParent(focus) == app->mainFrame;
        })) << "the frame takes no keys";
    }

    void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator().Char(key, modifiers);
        wxYield();
    }
    testsupport::TempDir folder;
};

// Open Test from its key: a name typed in the file name field and Enter open the shot.
TEST_F(KeyboardGuiTest, ANameTypedInOpenTestAndEnterOpenTheShot) {
    const std::string shot = testsupport::ShotFileBuilder().Type(1).Write(folder / "Test_2.dat");
    testsupport::ShotFileBuilder().Type(1).Write(folder / "Test_1.dat");
    bool typed = false;
    DriveModal<ostaOpenTest>(
        [&] {
            Press('O', wxMOD_CONTROL);
            WaitFor([&] { return !wxDocManager::GetDocumentManager()->GetDocumentsVector().empty(); });
        },
        [&](ostaOpenTest& dialog) {
            auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCOpenTest::kFileNameId));
            ASSERT_TRUE(name);
            name->SetFocus();
            name->Clear();
            wxUIActionSimulator keys;
            keys.MouseMove(name->GetScreenRect().GetPosition() + wxPoint(4, 4));
            keys.Text("Test_2");
            keys.Char(WXK_RETURN);
            typed = true;
        });
    ASSERT_TRUE(typed) << "Ctrl+O shows no Open Test";
    const auto documents = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(dynamic_cast<OstaDoc*>(documents[0])->TestPath, shot);
}

}  // namespace
