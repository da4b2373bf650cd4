/*
 * Supports writing a test plan to a thumb drive in its compact form, plus the helpers the export
 * dialog uses. The drive helpers pull a mount path out of a list entry, add the last-used drive to
 * the offered list and find its entry again. ParseRecordNumber checks a typed record number.
 * ExportPlanToThumbDrive runs the checks in order: the compact-form question, creating the model
 * folder, choosing the file number and the overwrite checks. Only then does it save through
 * SavePlanInForm.
 */
#include "ostaline/app/plans/OstaPlanExport.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaDevicePlanChanges.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/save_choice.h"
#include "platform/uiservices/ui_services.h"

namespace {

constexpr char kVendorFolder[] = "HALCYRA";
constexpr char kPlanFilePrefix[] = "PLAN_";

// Whitespace is tested through unsigned char so that bytes above 127 do not reach isspace as
// negative values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

bool MayWriteCompactPlan(const TestPlanRecord& plan, const std::string& planName) {
    const std::vector<DevicePlanChange> changes = DevicePlanChanges(plan);
    // A plan with no device plan changes is written without asking; otherwise the question
    // defaults to No.
    if (changes.empty()) return true;
    return platform::Ui().MessageBox(hcGetApp().AppTitle(), DevicePlanWriteQuestion(planName, changes),
                                     platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                     platform::MsgAnswer::No) == platform::MsgAnswer::Yes;
}

int SavePlanInForm(ostaGlobals& record, const std::string& path, bool compact) {
    // The record's own plan form is saved and restored around the save, so the compact flag only
    // applies to this one file.
    const std::uint32_t planForm = record.devicePlanMode;
    record.devicePlanMode = compact ? 1 : 0;
    const int saved = record.SavePlan(path);
    record.devicePlanMode = planForm;
    return saved;
}

std::string ThumbDriveOfEntry(std::string_view entryText) {
    // The label is the last part of the mount path and holds no '/', so the
    // mount path starts at the first " (/" and runs to the closing bracket.
    const std::size_t open = entryText.find(" (/");
    // The npos check comes first, so an empty entry never reaches back(). For "USB (/media/usb)"
    // open is 3 and the substring from 5 of length 10 is "/media/usb".
    if (open == std::string_view::npos || entryText.back() != ')') return {};
    return std::string(entryText.substr(open + 2, entryText.size() - open - 3));
}

std::vector<RemovableDrive> ThumbDrivesOffered(std::vector<RemovableDrive> listed, const std::string& lastDrive) {
    // A remembered drive that is not an absolute path is not added.
    if (lastDrive.empty() || lastDrive.front() != '/') return listed;
    for (const RemovableDrive& drive : listed)
        if (drive.mountPath == lastDrive) return listed;
    std::error_code unreadable;
    // The error_code overload means an unreadable or vanished path is not offered, and no
    // exception is thrown; the label is the path's last component.
    if (std::filesystem::is_directory(lastDrive, unreadable))
        listed.push_back({GetFileNameOfPath(lastDrive), lastDrive});
    return listed;
}

int FindThumbDriveEntry(const std::vector<std::string>& entries, const std::string& lastDrive) {
    if (entries.empty()) return -1;
    if (!lastDrive.empty()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (ThumbDriveOfEntry(entries[i]) == lastDrive) return static_cast<int>(i);
        }
    }
    // With no match, or no remembered drive, the first entry is chosen; -1 only means there are no
    // entries.
    return 0;
}

bool ParseRecordNumber(std::string_view text, int& number, std::string& message) {
    std::string_view digits = Trimmed(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A lone sign, or empty text, leaves no digits and is reported as not an integer.
    bool whole = !digits.empty();
    long value = 0;
    for (char c : digits) {
        whole = whole && std::isdigit(static_cast<unsigned char>(c));
        // Accumulation stops once the value passes kMaxPlanRecordNumber, so long input cannot
        // overflow and still fails the range test below.
        if (whole && value <= kMaxPlanRecordNumber) value = value * 10 + (c - '0');  // stops growing once out of range
    }
    if (!whole) {
        message = "Please enter an integer.";
        return false;
    }
    // "-0" becomes 0 and is accepted; any other negative number fails the range test.
    if (negative) value = -value;
    if (value < 0 || value > kMaxPlanRecordNumber) {
        message = "Please enter an integer between 0 and 999.";
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

std::string ThumbDrivePlanFolder(const std::string& drive, int deviceType) {
    // An out-of-range device type gives an empty folder, which ExportPlanToThumbDrive treats as
    // refusal.
    if (deviceType < 0 || deviceType >= static_cast<int>(kThumbDeviceTypes.size())) return {};
    return JoinPath(JoinPath(drive, kVendorFolder), kThumbDeviceTypes[static_cast<std::size_t>(deviceType)].folder);
}

int ExportPlanToThumbDrive(ostaGlobals& record, const std::string& drive, int deviceType, int recordNumber,
                           int nextAvailable, std::string* writtenPath, const FileOpenCheck& isOpen) {
    const std::string folder = ThumbDrivePlanFolder(drive, deviceType);
    if (drive.empty() || folder.empty()) return 0;
    // Asked before anything is made on the drive.
    if (!MayWriteCompactPlan(record.plan, "")) return 0;
    // The model folder is made on the drive; one that cannot be is told with
    // the system's reason, not as a missing file.
    if (const std::string problem = FolderWriteProblem(folder); !problem.empty()) {
        ShowWarning("%s", problem.c_str());
        return 0;
    }
    // With nextAvailable set, the number comes from NextFileNumber over the "PLAN_*" files in the
    // folder, and the typed record number is ignored.
    const int number = nextAvailable ? NextFileNumber(JoinPath(folder, std::string(kPlanFilePrefix) + "*")) : recordNumber;
    char name[32];
    // The number is padded to three digits, so 7 gives "PLAN_007".
    std::snprintf(name, sizeof name, "%s%03d", kPlanFilePrefix, number);
    const std::string path = JoinPath(folder, name);
    // A typed number may name a plan already on the drive, or one open in a window.
    if (RefuseFileOpenInWindow(isOpen, hcGetApp().AppTitle(), path) ||
        !platform::MayReplace(hcGetApp().AppTitle(), path)) {
        return 0;
    }

    const int saved = SavePlanInForm(record, path, true);
    // writtenPath is filled only on success and may be null.
    if (saved && writtenPath) *writtenPath = path;
    return saved;
}
