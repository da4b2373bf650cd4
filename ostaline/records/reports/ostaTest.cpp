/*
 * Loads, saves and summarises Ostaline test files into the test object's plan, shot record and
 * analysis results, and turns those into report values. Load either reads a plan (in planMode) or
 * tries the instrument-native reader first and falls back to the .dat header reader, then
 * renumbers contact codes, sets units and analyses the shot. ReadDeviceShot is shared by loading,
 * importing and the browser summary. The summary passes tell as false, so a damaged file is
 * skipped without a message. Save puts back the shown plan when a plan write fails, and each
 * successful load or save ends with hcTest::Load, so the test takes the new file's name.
 */
#include "ostaline/records/reports/ostaTest.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/files/ostaNativeShot.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/ostaDevicePlanChanges.h"
#include "platform/text/cp1252.h"

namespace {

// Bit of plan.headerFlags that Load tests; when it is set, channel codes 98-100 are renumbered to
// 1-3.
constexpr std::uint8_t kHeaderFlagContactsAsCodes = 0x02;
// Width the .dat summary cuts station and manufacturer to; SummaryRow pads its columns to 18 but
// never cuts them.
constexpr std::size_t kBrowserTextWidth = 18;

// A date text MM/DD/YY with a real month and day.
bool IsShotDate(const std::string& text) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (text[i] < '0' || text[i] > '9') return false;
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    const int day = (text[3] - '0') * 10 + (text[4] - '0');
    // No year is checked, so February always allows 29 days: 02/29/23 passes, while 02/30/23 and
    // 13/01/23 do not.
    static const int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= kDaysInMonth[month - 1];
}

// Erases every occurrence of ".dat" or ".DAT" anywhere in the name, not only at its end, and mixed
// case such as ".Dat" stays; for example, "run.dat.dat" becomes "run".
std::string WithoutDatExtension(std::string name) {
    for (const char* extension : {".dat", ".DAT"})
        for (std::size_t at; (at = name.find(extension)) != std::string::npos;) name.erase(at, 4);
    return name;
}

// Builds the TAB-separated browser row with the date right-aligned to 8, the type left-aligned to
// 5 and the four plan texts left-aligned to at least 18; a type past the name table gives an empty
// type column.
std::string SummaryRow(const std::string& name, const std::string& date, std::uint32_t shotType,
                       const std::string& station, const std::string& circuit, const std::string& manufacturer,
                       const std::string& model) {
    return ReportFormat("%s\t%8s\t%-5s\t%-18s\t%-18s\t%-18s\t%-18s", name.c_str(), date.c_str(),
                        ShortTestTypeName(shotType).c_str(), station.c_str(), circuit.c_str(), manufacturer.c_str(),
                        model.c_str());
}

// What the browser's row of a shot needs of its file, at the file's own
// offsets. An instrument-native shot is read whole, as its frames are walked;
// of a .dat shot only the header and the tail from the directory or the plan,
// whichever comes first (both follow the channels), so that listing a folder
// of large shots reads little of each. The bytes between stay zero.
std::optional<std::vector<std::uint8_t>> ReadSummaryBytes(const std::string& shotPath) {
    const FilePtr file = OpenFile(shotPath, "rb");
    if (!file) return std::nullopt;
    // Rewinds and reads the whole file, for every case where the partial read cannot be used.
    const auto whole = [&]() -> std::optional<std::vector<std::uint8_t>> {
        return std::fseek(file.get(), 0, SEEK_SET) == 0 ? ReadFileBytes(file.get()) : std::nullopt;
    };
    std::optional<std::vector<std::uint8_t>> head = ReadFileBytes(file.get(), kShotHeaderSize);
    // A failed or short header read, or a file RecognizeNativeModel takes as instrument-native, is
    // read whole, since native frames are walked from start to end.
    if (!head || head->size() < kShotHeaderSize || RecognizeNativeModel(head->data()) != NativeModel::None) {
        return whole();
    }
    // The header holds the directory offset at byte 0 and the plan offset at byte 8, and the tail
    // starts at the smaller of the two; for example, directory 5000 and plan 7000 give a tail from
    // 5000 to the end of the file.
    const std::uint32_t tail = std::min(ReadU32(head->data()), ReadU32(head->data() + 8));
    const long length = FileLength(file.get());
    // A tail that starts inside the header or at or past the end of the file, an unknown length or
    // a failed seek makes the offsets unusable, so the whole file is read instead.
    if (tail < kShotHeaderSize || length < 0 || tail >= static_cast<unsigned long>(length) ||
        std::fseek(file.get(), static_cast<long>(tail), SEEK_SET) != 0) {
        return whole();
    }
    std::optional<std::vector<std::uint8_t>> rest = ReadFileBytes(file.get());
    if (!rest) return std::nullopt;
    // The result keeps file offsets: the header at 0, the tail copied back to its own offset and
    // zeros between, so GetShotSummary can index it as if it were the full file.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(tail) + rest->size(), 0);
    std::copy(head->begin(), head->end(), bytes.begin());
    std::copy(rest->begin(), rest->end(), bytes.begin() + tail);
    return bytes;
}

}  // namespace

std::string ShortTestTypeName(std::uint32_t shotType) {
    static const char* const kNames[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
    // A type past the seven names gives an empty string rather than reading beyond the table.
    return shotType < std::size(kNames) ? kNames[shotType] : "";
}

std::string ostaTest::GetTestTypeName() const { return ShortTestTypeName(shot.shotType); }

int ostaTest::Load(const std::string& testPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(testPath);
    if (!bytes) {
        // errno is saved before hcTest::Load or any other call can change it.
        const int error = errno;
        devicePlanMode = 0;
        // The test still takes the file's name even though nothing was read.
        hcTest::Load(testPath);
        // In planMode an unreadable plan just returns 0; for a shot the saved error goes to
        // RefuseUnreadableShot, whose result is returned.
        return planMode ? 0 : RefuseUnreadableShot(testPath, error);
    }
    return Load(*bytes, testPath);
}

int ostaTest::Load(std::span<const std::uint8_t> bytes, const std::string& testPath) {
    // devicePlanMode is cleared first so that a previous compact plan or native shot does not
    // carry over; only ReadDevicePlan or ReadDeviceShot sets it again.
    devicePlanMode = 0;
    hcTest::Load(testPath);
    if (planMode) {
        DevicePlanRecord devicePlan;
        // A successful ReadDevicePlan only marks the plan as compact for Save; LoadPlan below
        // still loads the plan from the same bytes.
        if (ReadDevicePlan(bytes, devicePlan)) devicePlanMode = 1;
        if (!LoadPlan(bytes)) return 0;
        // The host hears only of a plan that loaded.
        GetTestHost().PlanLoaded(plan);
        return 1;
    }
    // Lives until Load returns, across the native read, the header read and the analysis.
    const ShotBytesInUse inMemory(*this, bytes);
    // The native reader is tried first: NotNative falls through to the .dat header reader, while
    // Damaged stops the load, already told to the user because tell is true.
    const NativeRead native = ReadDeviceShot(bytes, testPath, true);
    if (native == NativeRead::Damaged) return 0;
    if (native == NativeRead::NotNative && !LoadShotHeader(bytes, testPath)) return 0;
    if (plan.headerFlags & kHeaderFlagContactsAsCodes) {
        // Such shots carry their first contacts under the codes 98-100.
        for (int i = 0; i < std::min<std::int32_t>(shot.channelCount, kMaxShotChannels); ++i) {
            const std::int16_t code = shot.channels[i].code;
            if (code >= 98 && code <= 100) shot.channels[i].code = static_cast<std::int16_t>(code - 97);
        }
    }
    // The path is set only after the header and frames are in, and units are set before
    // AnalyzeShot fills results.
    shot.SetFilePath(testPath);
    SetUnits();
    AnalyzeShot(results);
    return 1;
}

int ostaTest::Save(const std::string& newPath, bool saveAs) {
    if (planMode) {
        // A copy of the plan as shown, put back if SavePlan fails, because KeepWhatDevicePlanHolds
        // below may already have changed the plan.
        const TestPlanRecord asShown = plan;
        if (devicePlanMode) {
            // An unset mayWriteCompactPlan lets the compact save go ahead; a set one that answers
            // false writes nothing and leaves the plan as it was.
            if (mayWriteCompactPlan && !mayWriteCompactPlan(plan, newPath)) return 0;
            // The window goes on to show what the file holds.
            KeepWhatDevicePlanHolds(plan);
            SetUnits();
        }
        if (!SavePlan(newPath)) {
            plan = asShown;  // nothing was written: the plan stays as the window showed it
            SetUnits();
            return 0;
        }
        hcTest::Load(newPath);  // the plan is now the file saved, by its name too
        return 1;
    }
    std::error_code error;
    // With saveAs the current file is first copied to newPath; without it, UpdatePlanInShot
    // rewrites newPath in place.
    if (saveAs && !ShellCopyFile(hcTest::path, newPath, &error)) {
        ShowWarning("Error saving new file to %s: %s", platform::NameForDisplay(newPath).c_str(),
                    error.message().c_str());
        return 0;
    }
    // A failed rewrite returns 0 before hcTest::Load, so the test keeps its old file name.
    if (!UpdatePlanInShot(newPath)) return 0;
    hcTest::Load(newPath);
    return 1;
}

void ostaTest::TakeFileName(const std::string& shotPath) {
    hcTest::Load(shotPath);
    shot.SetFilePath(shotPath);  // the channels are read from it
}

int ostaTest::ImportDeviceShot(const std::string& shotPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(shotPath);
    if (!bytes) {
        // The name is still taken when the file cannot be read, and no message is shown here.
        TakeFileName(shotPath);
        return 0;
    }
    // A damaged file is told to the user because tell is true; both Damaged and NotNative give 0.
    return ReadDeviceShot(*bytes, shotPath, true) == NativeRead::Read ? 1 : 0;
}

ostaTest::NativeRead ostaTest::ReadDeviceShot(std::span<const std::uint8_t> bytes, const std::string& shotPath,
                                              bool tell) {
    // The name is taken before any check, so even a file that turns out not native, or damaged,
    // leaves the test named after it.
    TakeFileName(shotPath);
    if (bytes.size() < kNativeModelSize) return NativeRead::NotNative;
    const NativeModel kind = RecognizeNativeModel(bytes.data());
    if (kind == NativeModel::None) return NativeRead::NotNative;

    // Once the model is recognised, the plan, defaults and shot fields are reset before any damage
    // check, so a damaged native file leaves a cleared record, not the previous one.
    plan = TestPlanRecord{};
    InitDefaults();
    devicePlanMode = 1;
    shot.oldFormat = 0;
    shot.lowRate = 0;
    shot.channelCount = 0;
    const std::size_t fileLength = bytes.size();
    if (fileLength < kNativeFramesOffset) {
        if (tell) ShowDamagedShot(shotPath);
        return NativeRead::Damaged;
    }
    const std::uint8_t* head = bytes.data();
    std::size_t framesEnd = fileLength;
    // A plan appended after the frames is marked by "OSTA" at kNativeMagicOffset; without one the
    // frames run to the end of the file, and ApplyNativeHeader and WalkNativeFrames are passed
    // true.
    const bool appendedPlan = std::memcmp(head + kNativeMagicOffset, "OSTA", 4) == 0;
    if (appendedPlan) {
        const std::uint32_t planOffset = ReadU32(head + kNativePlanOffsetField);
        // The appended plan is whole: exactly Tickwell's shorter record, or at
        // least Ostaline's; any length between is a plan cut short.
        const std::size_t planLength = planOffset <= fileLength ? fileLength - planOffset : 0;
        // planOffset must lie between the frame start and the end of the file, and planLength is 0
        // past the end, so the subtraction never wraps; exactly kTickwellPlanSize bytes is taken,
        // while one byte more but fewer than kTestPlanSize is damaged.
        if (planOffset < kNativeFramesOffset || planOffset > fileLength ||
            (planLength != kTickwellPlanSize && planLength < kTestPlanSize)) {
            if (tell) ShowDamagedShot(shotPath);
            return NativeRead::Damaged;
        }
        // A shorter plan (Tickwell's) leaves the rest zero.
        TestPlanRecord appended{};
        std::memcpy(&appended, head + planOffset, std::min(sizeof appended, fileLength - planOffset));
        plan = appended;
        // The frames end where the plan begins, so WalkNativeFrames never reads plan bytes as
        // frames.
        framesEnd = planOffset;
    }
    ApplyNativeHeader(head + kNativeHeaderOffset, !appendedPlan, shot, plan);
    // A type the program does not know is listed (no type name) but never
    // taken for a shot of another type.
    if (tell && shot.shotType > kLastShotType) {
        ShowWarning("Shot file %s has shot type %u, which this program does not know",
                    platform::NameForDisplay(shotPath).c_str(), static_cast<unsigned>(shot.shotType));
        return NativeRead::Damaged;
    }

    // The checks above (fileLength, and planOffset when there is a plan, both at least
    // kNativeFramesOffset) keep the frame length from underflowing; the third argument passes
    // where the frames start in the file.
    if (!WalkNativeFrames(head + kNativeFramesOffset, framesEnd - kNativeFramesOffset, kNativeFramesOffset,
                          !appendedPlan, shot, plan)) {
        if (tell) ShowDamagedShot(shotPath);
        return NativeRead::Damaged;
    }
    SetUnits();
    // Only this model kind marks the plan as a series shot, which the XML report reads for its
    // transition times.
    if (kind == NativeModel::Kr3100G3) plan.deviceSeriesShot = 1;
    return NativeRead::Read;
}

int ostaTest::GetShotSummary(const std::string& shotPath, std::string& row) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadSummaryBytes(shotPath);
    if (!bytes) {
        TakeFileName(shotPath);
        return 0;
    }
    return GetShotSummary(*bytes, shotPath, row);
}

int ostaTest::GetShotSummary(std::span<const std::uint8_t> bytes, const std::string& shotPath, std::string& row) {
    // The extension is stripped from the file name only, after the folder is dropped.
    const std::string name = WithoutDatExtension(GetFileNameOfPath(shotPath));
    // The browser lists many files: a damaged one just gets no row.
    const NativeRead native = ReadDeviceShot(bytes, shotPath, false);
    if (native == NativeRead::Damaged) return 0;
    if (native == NativeRead::Read) {
        row = SummaryRow(name, FieldText(shot.date), shot.shotType, FieldText(plan.station), FieldText(plan.circuit),
                         FieldText(plan.manufacturer), FieldText(plan.model));
        return 1;
    }
    if (bytes.size() < kShotHeaderSize) return 0;
    const std::uint8_t* header = bytes.data();
    // Non-native bytes are read as a .dat header: the identifier at byte 12, the directory offset
    // at 0, the plan offset at 8 and an 8-character date at 20, where strnlen stops at a NUL.
    const std::uint16_t identifier = ReadU16(header + 12);
    if (identifier != kShotIdentifier && identifier != kOldShotIdentifier) return 0;
    const std::uint32_t directoryOffset = ReadU32(header);
    const std::uint32_t planOffset = ReadU32(header + 8);
    const std::string date(reinterpret_cast<const char*>(header + 20),
                           strnlen(reinterpret_cast<const char*>(header + 20), 8));
    // The directory must hold the 2-byte shot type within the bytes read; ReadSummaryBytes keeps
    // the directory at its own offset, so the check holds for partial reads too.
    if (directoryOffset > bytes.size() || bytes.size() - directoryOffset < 2) return 0;
    const std::uint16_t shotType = ReadU16(header + directoryOffset);
    TestPlanRecord read{};
    // A plan that starts past the bytes leaves the record zeroed; one cut short is copied in part,
    // with zeros after it.
    if (planOffset < bytes.size())
        std::memcpy(&read, header + planOffset, std::min(sizeof read, bytes.size() - planOffset));
    plan = read;
    // Only here are station and manufacturer cut to kBrowserTextWidth, and a date that is not a
    // real MM/DD/YY is left blank.
    row = SummaryRow(name, IsShotDate(date) ? date : "", shotType,
                     FieldText(plan.station).substr(0, kBrowserTextWidth), FieldText(plan.circuit),
                     FieldText(plan.manufacturer).substr(0, kBrowserTextWidth), FieldText(plan.model));
    return 1;
}

void ostaTest::FillReportValues(ReportValues& values) {
    // The mains cycle in milliseconds: 20 ms at 50 cycles per second, otherwise 16.67 ms (a 60th
    // of a second).
    FillProgramValues(values, ReportForm::Ostaline, hcGetApp().CyclesPerSecond == 50 ? 20.0 : 16.66666667);
    values.printTestPlan = GetTestHost().PrintTestPlan();

    values.shotDate = FieldText(results.shotDate);
    values.shotTime = FieldText(results.shotTime);
    for (int i = 0; i < kReportPlanTexts; ++i) values.planTexts[i] = FieldText(results.planTexts[i]);
    values.shotType = results.shotType;
    values.isDual = results.isDual;
    values.hasResistor = results.hasResistor;
    values.startsClosed = results.startsClosed;
    values.distanceUnit = distanceUnitText;
    values.velocityUnit = velocityUnitText;
    values.displayFactor = displayFactor;

    values.plan = plan;
    // A shot that starts closed takes its point texts from the first travel setup, and one that
    // starts open takes them from the second.
    FillPointTexts(values, results.travelSetup[results.startsClosed ? 0 : 1]);

    // Counts are clamped to the result arrays, so a negative or oversized count lists no more than
    // the arrays hold; the 6, 6 and 3 values copied for each contact are fixed lengths.
    const int contactCount = std::clamp(results.contactCount, 0, kMaxContactResults);
    for (int i = 0; i < contactCount; ++i) {
        const ContactResult& c = results.contacts[i];
        ReportContact contact;
        contact.channel = c.channel;
        std::copy_n(c.times, 6, contact.times);
        std::copy_n(c.measured, 6, contact.measured);
        std::copy_n(c.bounce, 3, contact.bounce);
        contact.wipe = c.wipe;
        contact.openPass = c.openPass;
        contact.closePass = c.closePass;
        contact.openResPass = c.openResPass;
        contact.closeResPass = c.closeResPass;
        values.contacts.push_back(contact);
    }
    const int travelCount = std::clamp(results.travelCount, 0, kMaxTravelResults);
    for (int i = 0; i < travelCount; ++i) {
        const TravelResult& t = results.travels[i];
        values.travels.push_back(ReportTravel{t.stroke, t.velocity, t.overtravel, t.bounceBack, t.travelRange,
                                              t.strokePass, t.velocityPass, t.overtravelPass, t.bounceBackPass,
                                              t.shownStrokePass});
    }
    values.v1Min = results.v1Min;
    values.v1Max = results.v1Max;
    values.initiatorCurrent = results.initiatorCurrent;
    values.probeTime = results.probeTime;
    std::copy_n(results.slowClose, 4, values.slowClose);
    std::copy_n(results.scrWords, 2, values.scrWords);
    values.scrRecorded = results.scrRecorded != 0;
    // hasTravel uses the unclamped travelCount, and is also true for a slow close that measured
    // travel.
    values.hasTravel = results.travelCount > 0 || results.slowCloseMeasured != 0;
    std::copy_n(results.v2Transitions, 3, values.v2Transitions);
    std::copy_n(results.v3Transitions, 3, values.v3Transitions);
}

// Runs the analysis again, so the XML report reflects the record and plan as they stand at export
// time.
void ostaTest::PrepareXmlReport() { AnalyzeShot(results); }
