// The toolkit's save chooser opened in a folder named with "ü", with a byte
// that is not UTF-8, or with "&", a bare name typed and Save clicked: the
// services give the path in that folder by its own bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/uiservices/scripted_ui.h"
#include "platform/uiservices/wx_ui_services.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/file_chooser_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

TEST(FileChooserGui, ASaveInAFolderOfAnyNameGivesThatFoldersBytes) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir root;
    for (const testsupport::ShownName& name : testsupport::FolderNames()) {
        const std::string folder = root / name.bytes;
        SCOPED_TRACE(folder);
        std::filesystem::create_directory(folder);
        platform::WxUiServices ui;
        platform::FileChooserRequest request;
        request.title = "Save Test";
        request.folder = folder;
        request.defaultExt = "dat";
        request.save = true;
        std::optional<std::string> chosen;
        EXPECT_EQ(testsupport::AcceptSaveChooser([&] { chosen = ui.ChooseFile(request); }, "SHOT"), "");
        EXPECT_EQ(chosen, folder + "/SHOT.dat");
    }
}

}  // namespace
