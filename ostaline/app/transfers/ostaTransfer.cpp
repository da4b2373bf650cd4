/*
 * Holds the display-free transfer logic: headings and row texts for the instrument's listings,
 * download file names, and the download, plan upload, position and merge jobs. RunFileTransfer and
 * RunPlanUpload report each step through the progress callback and pump window events around each
 * device call, so the working dialogs keep updating. Each of these two jobs ends with a fixed
 * wait. RunPlanUpload and UploadPositionFromText share the 1 - 99 plan position range.
 */
#include "ostaline/app/transfers/ostaTransfer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcOpenFileCheck.h"
#include "framework/link/hcDevice.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "framework/util/hcWait.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaDevicePlanChanges.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/replace_questions.h"
#include "platform/uiservices/save_choice.h"
#include "platform/uiservices/ui_services.h"

namespace {

constexpr std::uint32_t kAfterDownloadMs = 500;
constexpr std::uint32_t kAfterUploadMs = 2000;

// Text longer than the 1023-character buffer is cut by snprintf, which always leaves a terminator.
std::string Format(const char* format, auto... values) {
    char text[1024];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

const char* TransferHeadings(int mode) {
    return mode == kTransferPlans ? "Plan,20;Type,150;Manufacturer,150;Comment,150"
                                  : "Test,20;Date,150;Type,100;Station,120;Circuit,120;Manufacturer,150;Model,150";
}

std::vector<std::string> TransferRowTexts(const DeviceDirEntry& entry, int mode) {
    const auto& t = entry.texts;
    // Record 12 gives "#12" as the first cell in both modes.
    const std::string number = Format("#%d", entry.recordNumber);
    if (mode == kTransferPlans) {
        return {number, t[DeviceDirEntry::kType], t[DeviceDirEntry::kManufacturer], t[DeviceDirEntry::kComment]};
    }
    // Tests join date and time into one cell, giving seven cells for the seven test headings.
    return {number,
            t[DeviceDirEntry::kDate] + " " + t[DeviceDirEntry::kTime],
            t[DeviceDirEntry::kType],
            t[DeviceDirEntry::kStation],
            t[DeviceDirEntry::kCircuit],
            t[DeviceDirEntry::kManufacturer],
            t[DeviceDirEntry::kModel]};
}

std::string TransferFileName(const std::string& prefix, int recordNumber, int mode) {
    // Prefix "Plan_", record 3 and plan mode give "Plan_3.set".
    return Format("%s%d%s", prefix.c_str(), recordNumber, mode == kTransferPlans ? ".set" : ".dat");
}

int RunFileTransfer(ostaDevice& device, int mode, const std::vector<int>& recordNumbers, const std::string& folder,
                    const std::string& prefix, const TransferProgress& progress, const FileOpenCheck& isOpen) {
    // Joined to an empty folder the files would land in the root folder.
    if (folder.empty() && !recordNumbers.empty()) {
        ShowWarning("Please select a folder to download to");
        return 0;
    }
    // The second argument allows Yes to All only when more than one record is fetched.
    platform::ReplaceQuestions questions(hcGetApp().AppTitle(), recordNumbers.size() > 1);
    int written = 0;
    for (int n : recordNumbers) {
        const std::string path = JoinPath(folder, TransferFileName(prefix, n, mode));
        // The working text names the record before any question about its file comes up.
        progress(Format("Downloading Record %d\r\nTo file %s\r\n", n, path.c_str()));
        PumpMessages();

        // A refused file is not counted as written, and the loop goes on with the next record.
        if (RefuseFileOpenInWindow(isOpen, hcGetApp().AppTitle(), path)) continue;
        const platform::TargetAnswer answer = questions.Ask(path);
        if (answer == platform::TargetAnswer::Cancel) break;
        if (answer == platform::TargetAnswer::Skip) continue;

        const int fetched = mode == kTransferPlans ? device.DownloadPlan(path, n) : device.DownloadTest(path, n);
        // A failed fetch stops the remaining records; the files already written stay counted.
        if (!fetched) break;
        ++written;
        PumpMessages();
    }
    WaitMs(kAfterDownloadMs, true);
    return written;
}

std::string PlanUploadDisplayName(const std::string& path) {
    std::string name = GetFileNameOfPath(path);
    // Uses the first dot, not the last: "plan.v2.set" becomes "plan".
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

namespace {

// Whether the plan file goes to the instrument: a full plan whose values the
// instrument's compact form changes is sent only on the user's Yes. A
// compact plan file goes as it is; one that cannot be read is left to the
// upload, which tells why.
bool MaySendPlan(const std::string& path) {
    DevicePlanRecord compact;
    // A file that already reads in the instrument's compact form needs no question.
    if (ostaGlobals::ReadDevicePlanFile(path, compact)) return true;
    auto record = std::make_unique<ostaGlobals>();  // large: on the heap
    // An unreadable full plan is let through, so the upload itself reports the failure.
    if (!record->LoadPlan(path)) return true;
    const std::vector<DevicePlanChange> changes = DevicePlanChanges(record->plan);
    if (changes.empty()) return true;
    // No is the default answer, so the plan is sent only on an explicit Yes.
    return platform::Ui().MessageBox(hcGetApp().AppTitle(), DevicePlanSendQuestion(PlanUploadDisplayName(path), changes),
                                     platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                     platform::MsgAnswer::No) == platform::MsgAnswer::Yes;
}

}  // namespace

int RunPlanUpload(ostaDevice& device, const std::vector<std::string>& paths, int firstPosition,
                  const TransferProgress& progress) {
    const int count = static_cast<int>(paths.size());
    // "D%02d\r" has room for positions up to 99 only: refuse before anything is sent.
    if (count > 0 && (firstPosition < kFirstPlanPosition || firstPosition > kLastPlanPosition - (count - 1))) {
        ShowWarning("The instrument holds test plans 1 - %d: %d plan(s) from position %d do not fit",
                    kLastPlanPosition, count, firstPosition);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const std::string& path = paths[static_cast<std::size_t>(i)];
        // Later plans still go to firstPosition + i, so each position stays tied to the file's
        // place in the list.
        if (!MaySendPlan(path)) continue;  // its position stays as the instrument has it
        progress(Format("Upload %s\r\nTo Position: %d\r\n", PlanUploadDisplayName(path).c_str(), firstPosition + i));
        PumpMessages();
        // The first failed upload ends the job with 0; plans sent before it stay on the
        // instrument.
        if (!device.UploadPlan(path, firstPosition + i)) return 0;
        PumpMessages();
    }
    WaitMs(kAfterUploadMs, false);
    return 1;
}

int UploadPositionFromText(const std::string& text, const std::vector<DeviceDirEntry>* plans) {
    // Positions past the last are all one "no position": a number of ten or
    // more figures saturates, and the position after it must not overflow.
    const auto bounded = [](int position) { return std::min(position, kLastPlanPosition + 1); };
    // "12abc" gives 12 and "250" gives 100; a listing ending at 99 gives 100, which the dialog
    // refuses.
    if (!text.empty()) return bounded(ListingNumber(text.c_str()));
    // Without a listing, an empty text yields 0, which is outside the range and so is refused.
    if (!plans) return 0;
    return plans->empty() ? kFirstPlanPosition : bounded(plans->back().recordNumber) + 1;
}

int MergeTestRecords(const std::vector<std::string>& shotPaths, std::string& mergedPath,
                     const FileOpenCheck& isOpen) {
    auto record = std::make_unique<ostaGlobals>();  // large: on the heap
    // Each merge target is refused when it is open in a window; otherwise an existing file is
    // replaced only on the user's Yes.
    return record->MergeShots(shotPaths, mergedPath, [&](const std::string& target) {
        return !RefuseFileOpenInWindow(isOpen, hcGetApp().AppTitle(), target) &&
               platform::MayReplace(hcGetApp().AppTitle(), target);
    });
}
