// Tickwell's settings file and SYSTEM.CNF through its start-up into its graph
// pages: the start-up's steps in their order (palette, display settings from
// the settings file, system configuration from SYSTEM.CNF, the plan), then a
// shot opened and shown on every page off screen and on screen, coloured and
// timed as the settings and configuration say, with the cursor read-out
// taken. Input: the settings file's text, "#NEXT#", SYSTEM.CNF's bytes,
// "#NEXT#", the shot file. Checks: those of tw_graph_page_checks.h.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/tw_graph_page_checks.h"
#include "platform/settings/file_settings_store.h"
#include "tickwell/app/shell/TimerStartup.h"
#include "tickwell/records/record/SystemConfig.h"

namespace {

constexpr std::uint32_t kButtonFace = 0xD8D8D8;

// The program's folder, with the user's folders in the scratch folder, so
// that SYSTEM.CNF is read from there.
const std::string& ProgramFolder() {
    static const std::string folder = [] {
        const std::string& scratch = fuzz::ScratchFolder();
        setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
        return scratch + "/program";
    }();
    return folder;
}

void Write(const std::string& path, std::string_view bytes) {
    fuzz::WriteScratch("part", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::rename((fuzz::ScratchFolder() + "/part").c_str(), path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    fuzz::AnswerChunks parts(data, size);
    const std::string_view settingsText = parts.Next();
    const std::string_view systemConfig = parts.Next();
    const std::string_view shot = parts.Next();

    platform::FileSettingsStore store(fuzz::ScratchFolder() + "/settings.conf", settingsText);
    platform::ScopedSettings use(store);
    const std::string& program = ProgramFolder();
    Write(RunTimeFilesFolder(program) + kSystemConfigFileName, systemConfig);
    LoadStartupRecords(program, "", kButtonFace);

    const std::string path =
        fuzz::WriteScratch("SHOT.DAT", reinterpret_cast<const std::uint8_t*>(shot.data()), shot.size());
    auto& records = fuzz::Fresh<tickwell::TimerDocRecords>();
    if (!fuzz::OpenAnalysedShot(records, path)) return 0;
    fuzz::CheckTickwellPages(records, false, "SHOT.DAT");
    return 0;
}
