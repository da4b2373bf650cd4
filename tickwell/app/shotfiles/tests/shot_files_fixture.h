#pragma once
// A shot folder of test shots, the scripted user interface and a clean
// shot-file list around each test.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/tests/tw_fixture.h"

// Names typed where a file name of the shot folder is asked for that would
// put the file elsewhere.
inline const std::vector<std::string> kNamesWithPaths = {"../x", "..\\x", "sub/x", "sub\\x", "/tmp/x", ".."};

class ShotFolderTest : public TickwellGlobalsTest {
protected:
    ShotFolderTest() {
        std::strcpy(g_shotFolder, folder.path().c_str());
        ClearShotFileList();
        g_fileSelected.fill(0);
        g_shotSortMode = kSortByDate;
    }
    ~ShotFolderTest() override {
        ClearShotFileList();
        g_fileSelected.fill(0);
        g_shotSortMode = kSortByDate;
        g_shotFolder[0] = '\0';
    }

    // A Tickwell shot in the shot folder.
    static testsupport::ShotFileBuilder Shot(int type = 0, const std::string& date = "01/02/26") {
        testsupport::ShotFileBuilder shot;
        shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(static_cast<std::uint16_t>(type));
        shot.DateTime(date, "10:20:30");
        return shot;
    }
    std::string Write(const std::string& name, const testsupport::ShotFileBuilder& shot) {
        return shot.Write(folder / name);
    }
    // Chooses the lines of the list that hold these names.
    void Choose(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            for (int i = 0; i < g_shotFileList.Count(); ++i) {
                if (GetLineFileName(g_shotFileList.lines[i]) == name) g_fileSelected[i] = 1;
            }
        }
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    std::vector<std::string> Shown() { return testsupport::ShownTexts(*ui); }

    testsupport::TempDir folder;
    platform::ScopedScriptedUi ui;
};
