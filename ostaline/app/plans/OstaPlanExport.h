#pragma once
// Export of a plan to a thumb drive for the instrument, without the dialog
// (dlgThumbDrive): the drive list's entries, the record number's check, and
// the write of the plan in the instrument's compact form to
// <drive>/HALCYRA/<model folder>/PLAN_nnn. The one check that every command
// writing a compact plan file goes through, and the write of a plan file in
// the form asked for.
//
// Drive letters have no meaning here: a drive is a mounted removable medium,
// listed as "label (mount path)", and the application's LastThumbDrive keeps
// the mount path of the medium last chosen.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/doc/hcOpenFileCheck.h"
#include "framework/util/hcDrives.h"

class ostaGlobals;
struct TestPlanRecord;

// Whether the plan may be written into a compact plan file: true when the
// compact form keeps every value the plan editor shows; otherwise each value
// it changes is told (the plan named planName, UTF-8; empty: "the plan") and
// true only on the user's Yes, to write the plan as the file will hold it.
bool MayWriteCompactPlan(const TestPlanRecord& plan, const std::string& planName);

// Writes the record's plan to path, in the compact form when compact, else
// whole; the record's own plan form (devicePlanMode) stays as it was. Asks
// nothing: a compact plan has passed MayWriteCompactPlan first.
int SavePlanInForm(ostaGlobals& record, const std::string& path, bool compact);

struct ThumbDeviceType {
    const char* name;    // the dialog's "Device Type:" entry
    const char* folder;  // the model folder below HALCYRA
};
// By the dialog's device type index.
inline constexpr std::array<ThumbDeviceType, 3> kThumbDeviceTypes{{
    {"KR-5100 G3", "KR5100G3"},
    {"KR-3100 G3", "KR3100G3"},
    {"Chronatic G2", "CHRON_G2"},
}};
inline constexpr int kMaxPlanRecordNumber = 999;

// The mount path of a drive list entry ("THUMB (/media/user/THUMB)"); empty
// when the text names none.
std::string ThumbDriveOfEntry(std::string_view entryText);

// The drives the dialog offers: those listed, then the folder browsed to last
// time (lastDrive, an absolute path) while it is a folder that is not listed.
// A folder the system cannot look into (a name too long, a private folder)
// counts as absent.
std::vector<RemovableDrive> ThumbDrivesOffered(std::vector<RemovableDrive> listed, const std::string& lastDrive);

// The entry the dialog opens on: the first whose mount path is lastDrive,
// otherwise (or with lastDrive empty) the first; -1 for an empty list.
int FindThumbDriveEntry(const std::vector<std::string>& entries, const std::string& lastDrive);

// The record number edit read as a whole number from 0 to 999 (blanks around
// it allowed): true with the number; false with the message for the user.
bool ParseRecordNumber(std::string_view text, int& number, std::string& message);

// <drive>/HALCYRA/<model folder>; empty for a device type out of the list.
std::string ThumbDrivePlanFolder(const std::string& drive, int deviceType);

// Writes the record's plan in the compact form (the record's devicePlanMode
// stays as it was) as PLAN_nnn, no extension,
// in the drive's model folder, which is created. nnn is recordNumber, or
// with nextAvailable one more than the highest number after '_' among the
// folder's PLAN_* names (0 when there is none). What the compact form
// changes of the plan is asked first (MayWriteCompactPlan): No leaves the
// drive as it was. A plan of that name on the drive is replaced only after
// the user's Yes; one that isOpen says is open in a window is refused. 1 with
// the written path in writtenPath; 0 when the user answered No, kept the plan
// there or it was refused, when the folder or file
// could not be written (the save has told the user) or the drive or device
// type is missing.
int ExportPlanToThumbDrive(ostaGlobals& record, const std::string& drive, int deviceType, int recordNumber,
                           int nextAvailable, std::string* writtenPath = nullptr,
                           const FileOpenCheck& isOpen = nullptr);
