#include "ostaline/records/reports/ostaTest.h"

#include <algorithm>
#include <cstring>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/files/ostaNativeShot.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/ShotFilePath.h"

namespace {

constexpr std::uint8_t kHeaderFlagContactsAsCodes = 0x02;
constexpr std::size_t kBrowserTextWidth = 18;

// A date text MM/DD/YY with a real month and day.
bool IsShotDate(const std::string& text) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (text[i] < '0' || text[i] > '9') return false;
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    const int day = (text[3] - '0') * 10 + (text[4] - '0');
    static const int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= kDaysInMonth[month - 1];
}

std::string WithoutDatExtension(std::string name) {
    for (const char* extension : {".dat", ".DAT"})
        for (std::size_t at; (at = name.find(extension)) != std::string::npos;) name.erase(at, 4);
    return name;
}

std::string SummaryRow(const std::string& name, const std::string& date, std::uint32_t shotType,
                       const std::string& station, const std::string& circuit, const std::string& manufacturer,
                       const std::string& model) {
    return ReportFormat("%s\t%8s\t%-5s\t%-18s\t%-18s\t%-18s\t%-18s", name.c_str(), date.c_str(),
                        ShortTestTypeName(shotType).c_str(), station.c_str(), circuit.c_str(), manufacturer.c_str(),
                        model.c_str());
}

}  // namespace

std::string ShortTestTypeName(std::uint32_t shotType) {
    static const char* const kNames[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
    return shotType < std::size(kNames) ? kNames[shotType] : "";
}

std::string ostaTest::GetTestTypeName() const { return ShortTestTypeName(shot.shotType); }

int ostaTest::Load(const std::string& testPath) {
    devicePlanMode = 0;
    hcTest::Load(testPath);
    if (planMode) {
        DevicePlanRecord devicePlan;
        if (ReadDevicePlanFile(testPath, devicePlan)) devicePlanMode = 1;
        if (!LoadPlan(testPath)) return 0;
        GetTestHost().PlanLoaded(plan);
        return 1;
    }
    const NativeRead native = ReadDeviceShot(testPath, true);
    if (native == NativeRead::Damaged) return 0;
    if (native == NativeRead::NotNative && !LoadShotHeader(testPath)) return 0;
    if (plan.headerFlags & kHeaderFlagContactsAsCodes) {
        // Such shots carry their first contacts under the codes 98-100.
        for (int i = 0; i < std::min<std::int32_t>(shot.channelCount, kMaxShotChannels); ++i) {
            const std::int16_t code = shot.channels[i].code;
            if (code >= 98 && code <= 100) shot.channels[i].code = static_cast<std::int16_t>(code - 97);
        }
    }
    SetShotFilePath(shot, fullShotPath, testPath);
    SetUnits();
    AnalyzeShot(results);
    return 1;
}

int ostaTest::Save(const std::string& newPath, bool saveAs) {
    if (planMode) {
        if (!SavePlan(newPath)) return 0;
        hcTest::Load(newPath);  // the plan is now the file saved, by its name too
        return 1;
    }
    if (saveAs && !ShellCopyFile(hcTest::path, newPath)) {
        ShowWarning("Error saving new file to %s", newPath.c_str());
        return 0;
    }
    if (!UpdatePlanInShot(newPath)) return 0;
    hcTest::Load(newPath);
    return 1;
}

int ostaTest::ImportDeviceShot(const std::string& shotPath) {
    return ReadDeviceShot(shotPath, true) == NativeRead::Read ? 1 : 0;
}

ostaTest::NativeRead ostaTest::ReadDeviceShot(const std::string& shotPath, bool tell) {
    hcTest::Load(shotPath);
    SetShotFilePath(shot, fullShotPath, shotPath);  // the channels are read from it
    FilePtr file = OpenFile(shotPath, "rb");
    std::uint8_t model[kNativeModelSize];
    if (!file || !ReadAt(file.get(), 0, model, sizeof model)) return NativeRead::NotNative;
    const NativeModel kind = RecognizeNativeModel(model);
    if (kind == NativeModel::None) return NativeRead::NotNative;

    plan = TestPlanRecord{};
    InitDefaults();
    devicePlanMode = 1;
    shot.oldFormat = 0;
    shot.lowRate = 0;
    shot.channelCount = 0;
    const long fileLength = FileLength(file.get());

    std::uint8_t head[kNativeFramesOffset];
    if (fileLength < static_cast<long>(kNativeFramesOffset) || !ReadAt(file.get(), 0, head, sizeof head)) {
        if (tell) ShowDamagedShot(shotPath);
        return NativeRead::Damaged;
    }
    long framesEnd = fileLength;
    const bool appendedPlan = std::memcmp(head + kNativeMagicOffset, "OSTA", 4) == 0;
    if (appendedPlan) {
        const std::uint32_t planOffset = ReadU32(head + kNativePlanOffsetField);
        TestPlanRecord appended{};
        // The appended plan is whole: Ostaline's record or Tickwell's shorter one.
        if (planOffset < kNativeFramesOffset || planOffset > static_cast<std::uint32_t>(fileLength) ||
            fileLength - planOffset < static_cast<long>(kTickwellPlanSize) ||
            std::fseek(file.get(), static_cast<long>(planOffset), SEEK_SET) != 0) {
            if (tell) ShowDamagedShot(shotPath);
            return NativeRead::Damaged;
        }
        // A shorter plan (Tickwell's) leaves the rest zero.
        std::fread(&appended, 1, sizeof appended, file.get());
        plan = appended;
        framesEnd = planOffset;
    }
    ApplyNativeHeader(head + kNativeHeaderOffset, !appendedPlan, shot, plan);

    std::vector<std::uint8_t> frames(static_cast<std::size_t>(framesEnd) - kNativeFramesOffset);
    if (!ReadAt(file.get(), static_cast<long>(kNativeFramesOffset), frames.data(), frames.size())) {
        if (tell) ShowDamagedShot(shotPath);
        return NativeRead::Damaged;
    }
    if (!WalkNativeFrames(frames.data(), frames.size(), kNativeFramesOffset, !appendedPlan, shot, plan)) {
        if (tell) ShowDamagedShot(shotPath);
        return NativeRead::Damaged;
    }
    SetUnits();
    if (kind == NativeModel::Kr3100G3) plan.deviceSeriesShot = 1;
    return NativeRead::Read;
}

int ostaTest::GetShotSummary(const std::string& shotPath, std::string& row) {
    const std::string name = WithoutDatExtension(GetFileNameOfPath(shotPath));
    // The browser lists many files: a damaged one just gets no row.
    const NativeRead native = ReadDeviceShot(shotPath, false);
    if (native == NativeRead::Damaged) return 0;
    if (native == NativeRead::Read) {
        row = SummaryRow(name, FieldText(shot.date), shot.shotType, FieldText(plan.station), FieldText(plan.circuit),
                         FieldText(plan.manufacturer), FieldText(plan.model));
        return 1;
    }
    FilePtr file = OpenFile(shotPath, "rb");
    std::uint8_t header[kShotHeaderSize];
    if (!file || !ReadAt(file.get(), 0, header, sizeof header)) return 0;
    const std::uint16_t identifier = ReadU16(header + 12);
    if (identifier != kShotIdentifier && identifier != kOldShotIdentifier) return 0;
    const std::uint32_t directoryOffset = ReadU32(header);
    const std::uint32_t planOffset = ReadU32(header + 8);
    const std::string date(reinterpret_cast<const char*>(header + 20),
                           strnlen(reinterpret_cast<const char*>(header + 20), 8));
    std::uint8_t typeWord[2];
    if (!ReadAt(file.get(), static_cast<long>(directoryOffset), typeWord, sizeof typeWord)) return 0;
    TestPlanRecord read{};
    if (std::fseek(file.get(), static_cast<long>(planOffset), SEEK_SET) == 0)
        std::fread(&read, 1, sizeof read, file.get());
    plan = read;
    row = SummaryRow(name, IsShotDate(date) ? date : "", ReadU16(typeWord),
                     FieldText(plan.station).substr(0, kBrowserTextWidth), FieldText(plan.circuit),
                     FieldText(plan.manufacturer).substr(0, kBrowserTextWidth), FieldText(plan.model));
    return 1;
}

void ostaTest::FillReportValues(ReportValues& values) {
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
    FillPointTexts(values, results.travelSetup[results.startsClosed ? 0 : 1]);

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
    for (int slot = 0; slot < kSpreadSlots; ++slot) values.spreadPass[slot] = results.spreads[slot].pass;
    const int travelCount = std::clamp(results.travelCount, 0, kMaxTravelResults);
    for (int i = 0; i < travelCount; ++i) {
        const TravelResult& t = results.travels[i];
        values.travels.push_back(ReportTravel{t.stroke, t.velocity, t.overtravel, t.bounceBack, t.travelRange,
                                              t.strokePass, t.velocityPass, t.overtravelPass, t.bounceBackPass});
    }
    values.v1Min = results.v1Min;
    values.v1Max = results.v1Max;
    values.initiatorCurrent = results.initiatorCurrent;
    values.probeTime = results.probeTime;
    std::copy_n(results.slowClose, 4, values.slowClose);
    std::copy_n(results.scrWords, 2, values.scrWords);
    std::copy_n(results.v2Transitions, 3, values.v2Transitions);
    std::copy_n(results.v3Transitions, 3, values.v3Transitions);
}

void ostaTest::PrepareXmlReport() { AnalyzeShot(results); }
