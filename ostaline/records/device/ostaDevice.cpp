/*
 * Drives the instrument's listing, test-download and plan-transfer commands over the framework
 * link. GetRecordList feeds each line it reads into a DeviceListing until an empty line arrives,
 * and the rows then replace the link's record list. Each download builds a fresh heap record. A
 * test goes through the framed DownloadShot, while a plan is read as hex into planBuffer_ and
 * converted. UploadPlan sends its command, needs a 'G' answer, sends the plan as hex text and then
 * requires a non-empty reply.
 */
#include "ostaline/records/device/ostaDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "framework/util/hcMessages.h"
#include "framework/util/hcWait.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/text/cp1252.h"

namespace {

// Pairs a listing key with the DeviceDirEntry text slot that receives its value.
struct ListingKey {
    const char* key;
    int field;
};

constexpr ListingKey kTestKeys[] = {
    {"TEST", DeviceDirEntry::kType},       {"DATE", DeviceDirEntry::kDate},
    {"TIME", DeviceDirEntry::kTime},       {"STATION", DeviceDirEntry::kStation},
    {"CIRCUIT", DeviceDirEntry::kCircuit}, {"MFR", DeviceDirEntry::kManufacturer},
    {"MODEL", DeviceDirEntry::kModel},
};
constexpr ListingKey kPlanKeys[] = {
    {"TYPE", DeviceDirEntry::kType},
    {"MANUFACTURER", DeviceDirEntry::kManufacturer},
    {"COMMENT", DeviceDirEntry::kComment},
};

// A fresh shot record: large, so on the heap.
std::unique_ptr<ostaGlobals> FreshRecord() { return std::make_unique<ostaGlobals>(); }

}  // namespace

// The text before the first '=' is the key and the rest is the value; a line without '=' is all
// key with an empty value. Example: "MODEL=X2" inside a test row sets texts[kModel] to "X2", but
// the same line before any row start is dropped.
bool DeviceListing::AddLine(std::string line) {
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    if (line.empty()) {
        StoreCurrent();
        return true;
    }
    const std::size_t equals = line.find('=');
    const std::string key = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    // A new row start first stores the row in progress, so rows keep listing order.
    if (key == "SHOT NUMBER" || key == "TEST PLAN NUMBER") {
        StoreCurrent();
        current_.emplace();
        current_->recordNumber = ListingNumber(value.c_str());
        return false;
    }
    if (!current_) return false;
    if (plans_) {
        for (const ListingKey& k : kPlanKeys) {
            // A key repeated within one row overwrites its earlier value.
            if (key == k.key) current_->texts[static_cast<std::size_t>(k.field)] = value;
        }
    } else {
        for (const ListingKey& k : kTestKeys) {
            if (key == k.key) current_->texts[static_cast<std::size_t>(k.field)] = value;
        }
    }
    return false;
}

void DeviceListing::StoreCurrent() {
    // Also called on the ending empty line, so the last row is kept; nothing is stored when no row
    // is open.
    if (current_) rows_.push_back(std::move(*current_));
    current_.reset();
}

int ostaDevice::IsCompatible(const std::string& identification) {
    const auto holds = [&](const char* text) { return identification.find(text) != std::string::npos; };
    // The G3 test runs apart from the model test, so the flag is set even when the result is 0.
    compactPlan_ = holds("-3100 G3") || holds("-5100 G3") ? 1 : 0;
    return holds("KR-3500") || holds("KR-3100") || holds("KR-5100") || holds("Chro") ? 1 : 0;
}

int ostaDevice::GetRecordList(int plans) {
    // Rows of an earlier listing must never stand for this one.
    ClearDirectory();
    if (!EnsureConnected(1)) return 0;
    if (!SendCommand(plans ? "TPD\r" : "DIR\r")) {
        ShowWarning("Can't send data to device (getdirectory)");
        return 0;
    }
    DeviceListing listing(plans != 0);
    int ended = 0;
    for (std::string line; !ended;) {
        if (!ReadLine(line)) {
            ShowWarning("%s", ListingFailedText(plans ? "test plans" : "tests", "device").c_str());
            break;
        }
        ended = listing.AddLine(line) ? 1 : 0;
    }
    // After a read failure ended stays 0, but the rows gathered before it still become the record
    // list.
    MutableRecordList() = std::move(listing.Rows());
    SetRecordCount(static_cast<int>(RecordList().size()));
    return ended;
}

int ostaDevice::DownloadTest(const std::string& path, int n) {
    auto record = FreshRecord();
    if (!EnsureConnected(1)) return 0;
    return record->DownloadShot(n, path, 0, *this);
}

int ostaDevice::DownloadPlan(const std::string& path, int n) {
    auto record = FreshRecord();
    if (!EnsureConnected(1)) return 0;
    record->InitDefaults();
    char command[16];
    std::snprintf(command, sizeof command, "U%02d\r", n);
    if (!SendCommand(command)) return 0;
    // The raw bytes stay in planBuffer_ after the copy below and can be read through PlanBuffer.
    if (!ReadHex(planBuffer_.data(), kDevicePlanSize, kPlanTimeoutMs)) {
        ShowWarning("Error reading test plan data from device");
        return 0;
    }
    DevicePlanRecord devicePlan;
    std::memcpy(&devicePlan, planBuffer_.data(), sizeof devicePlan);
    ostaGlobals::ConvertDevicePlan(devicePlan, record->plan, 1);
    return record->SavePlan(path);
}

bool ostaDevice::ReadUploadAnswer(std::uint8_t* answer, unsigned capacity, unsigned& bytesRead) {
    answer[0] = 0;
    bytesRead = 0;
    if (UsesUsb()) {
        UsbPort().SetCancel(0);
        return UsbPort().ReadUntilDone(answer, static_cast<int>(capacity), &bytesRead) != 0;
    }
    SerialPort().SetCancel(0);
    return SerialPort().ReadSome(answer, capacity, &bytesRead) != 0;
}

int ostaDevice::UploadPlan(const std::string& path, int p) {
    auto record = FreshRecord();
    if (!EnsureConnected(1)) return 0;
    record->InitDefaults();
    // The instrument's own 256-byte plan goes back as it is; a full plan is converted.
    DevicePlanRecord devicePlan;
    if (!ostaGlobals::ReadDevicePlanFile(path, devicePlan)) {
        if (!record->LoadPlan(path)) {
            ShowWarning("Error reading test plan %s", platform::NameForDisplay(path).c_str());
            return 0;
        }
        TestPlanRecord plan = record->plan;  // the conversion changes a metric plan in place
        ostaGlobals::ConvertToDevicePlan(plan, devicePlan);
    }

    char command[16];
    std::snprintf(command, sizeof command, "D%02d\r", p);
    if (!SendCommand(command)) return 0;
    WaitMs(kUploadPauseMs, false);
    std::uint8_t answer[4];
    unsigned got = 0;
    // The result of this read is not checked. A failed or empty read leaves answer[0] at 0, which
    // then fails the 'G' test.
    ReadUploadAnswer(answer, sizeof answer, got);
    if (answer[0] != 'G') {
        ShowWarning("Error response from Device");
        return 0;
    }

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&devicePlan);
    char hex[2 * kDevicePlanSize + 1];
    // Each byte becomes two uppercase hex digits. The terminator snprintf writes with size 3 is
    // overwritten by the next byte, and the array's extra byte takes the last one.
    for (std::size_t i = 0; i < kDevicePlanSize; ++i) std::snprintf(hex + 2 * i, 3, "%02X", bytes[i]);
    if (!SendBytes(hex, static_cast<int>(2 * kDevicePlanSize))) {
        ShowWarning("Error writing to device");
        return 0;
    }
    // The instrument confirms the stored plan; without that answer the upload is not known to have worked.
    if (!ReadUploadAnswer(answer, 2, got) || got == 0) {
        ShowWarning("No response from device");
        return 0;
    }
    return 1;
}
