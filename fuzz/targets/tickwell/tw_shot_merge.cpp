// Tickwell's shot folder: its file list (the information line of each shot
// file) and the merge of the chosen shots into one. The input holds up to
// four files, separated by "#NEXT#", written into an empty shot folder.
// Checks: the list holds a line for each file that opens as a shot, none
// twice and none for a file not there, each line of seven printable fields,
// the file's name first, sorted; a merge reported done leaves a shot that
// opens, each of its channels the samples of a channel of the files merged
// under a code of its kind; a refused merge leaves no file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/tw_fuzz_support.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shotfiles/ShotMerge.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

namespace fs = std::filesystem;

// The codes of a kind that a merge keeps: contacts, travel, voltages, currents.
bool MergedCode(int code) {
    return (code >= 1 && code <= 24) || (code >= 25 && code <= 33) || code == 96 || code == 97;
}

// Every file that opens as a shot is listed (a damaged one may be, with the
// fields it could not read left empty), each once, in its line of seven
// printable fields, and the lines are sorted.
void CheckList(const std::set<std::string>& shots, const std::set<std::string>& files) {
    std::set<std::string> listed;
    for (int i = 0; i < g_shotFileList.Count(); ++i) {
        const std::string& line = g_shotFileList.lines[static_cast<std::size_t>(i)];
        int tabs = 0;
        for (char c : line) {
            if (c == '\t') ++tabs;
            else if (static_cast<unsigned char>(c) < ' ') fuzz::Fail("a list line with a control character");
        }
        if (tabs != 6) fuzz::Fail("a list line of other than seven fields");
        const std::string name = GetLineFileName(line);
        if (!files.count(name) || !listed.insert(name).second) fuzz::Fail("a list line names another file or one twice");
        if (i > 0 && CompareShotLines(g_shotFileList.lines[static_cast<std::size_t>(i - 1)], line, g_shotSortMode) > 0)
            fuzz::Fail("the list is not sorted");
    }
    for (const std::string& shot : shots)
        if (!listed.count(shot)) fuzz::Fail("a shot is missing from the list");
}

void CheckMerged(const std::string& path, const std::vector<fuzz::ShotChannels>& sources, std::uint32_t lowRate) {
    bool opens = false;
    const fuzz::ShotChannels merged = fuzz::ReadTickwellChannels(path, opens);
    if (!opens) fuzz::Fail("a merged shot does not open");
    // A shot is read as a low-rate one when its first channel that reads is
    // short; where that channel is one a merge drops (a file whose channels
    // disagree on their length), the merged shot is read at the other rate.
    if (g_shotState.lowRate != lowRate) return;
    std::multiset<std::vector<std::uint8_t>> available;
    for (const fuzz::ShotChannels& source : sources)
        for (const auto& [code, samples] : source)
            if (MergedCode(code)) available.insert(samples);
    for (const auto& [code, samples] : merged) {
        if (!MergedCode(code)) fuzz::Fail("a merged channel under a code no merge keeps");
        const auto found = available.find(samples);
        if (found == available.end()) fuzz::Fail("a merged channel holds samples of no channel merged");
        available.erase(found);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const fs::path folder = fs::path(fuzz::ScratchFolder()) / "shots";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    std::strcpy(g_shotFolder, folder.c_str());
    ClearShotFileList();
    g_fileSelected.fill(0);

    // The first byte orders the list; the files follow.
    if (size < 1) return 0;
    g_shotSortMode = data[0] % 3;
    fuzz::AnswerChunks parts(data + 1, size - 1);
    std::set<std::string> files;
    std::set<std::string> shots;
    std::vector<fuzz::ShotChannels> sources;
    std::uint32_t lowRate = 0;
    for (int i = 0; i < kMaxMergeFiles && !parts.UsedUp(); ++i) {
        const std::string_view bytes = parts.Next();
        const std::string name = "S" + std::to_string(i) + ".DAT";
        fuzz::WriteScratch("shots/" + name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        files.insert(name);
        bool opens = false;
        fuzz::ShotChannels channels = fuzz::ReadTickwellChannels((folder / name).string(), opens);
        if (!opens) continue;
        shots.insert(name);
        sources.push_back(std::move(channels));
        lowRate = g_shotState.lowRate;  // the merge refuses shots of two rates
    }
    ClearShotWorkArea();

    ListShotFiles(folder.string());
    CheckList(shots, files);
    for (int i = 0; i < g_shotFileList.Count(); ++i) g_fileSelected[static_cast<std::size_t>(i)] = 1;
    fuzz::QuietUi().promptAnswers.push_back("merged");
    const std::string merged = (folder / "MERGED.DAT").string();
    if (MergeShotFiles(folder.string())) CheckMerged(merged, sources, lowRate);
    else if (fuzz::FileExists(merged)) fuzz::Fail("a refused merge left a file");
    fuzz::QuietUi().promptAnswers.clear();
    ClearShotFileList();
    return 0;
}
