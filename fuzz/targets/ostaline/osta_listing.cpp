// The instrument's listings as the link reads them over USB: the input is the
// instrument's answer to each listing command ("TPD\r" plans, "DIR\r" tests,
// "d" the generic directory), read line by line by the device; the simulated
// instrument answers the connection. The plan and test rows go on into the
// transfer dialogs' rows and the upload dialog's position. Checks: every row
// number is a listed number within int, every row has its mode's cells with
// "#<number>" first, the position after the listed plans and a typed
// position are the instrument's positions or a bounded "no position",
// and the directory's count and texts stay within their storage.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_usb_link.h"
#include "ostaline/app/transfers/ostaTransfer.h"

namespace {

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

// Each row as the download and upload lists show it and name its file.
void CheckRows(const std::vector<DeviceDirEntry>& rows, int mode) {
    const std::size_t cells = mode == kTransferPlans ? 4 : 7;
    for (const DeviceDirEntry& row : rows) {
        if (row.recordNumber < 0) fuzz::Fail("a listed record number is negative");
        const std::vector<std::string> texts = TransferRowTexts(row, mode);
        if (texts.size() != cells) fuzz::Fail("a listing row has the wrong number of cells");
        if (texts[0] != "#" + std::to_string(row.recordNumber)) fuzz::Fail("a row's first cell is not its number");
        const std::string name = TransferFileName("P", row.recordNumber, mode);
        if (name != "P" + std::to_string(row.recordNumber) + (mode == kTransferPlans ? ".set" : ".dat")) {
            fuzz::Fail("a downloaded file's name is not its number");
        }
        // A number typed as the listing shows it: the position is that number,
        // every number past the last position being the one "no position".
        const int typed = UploadPositionFromText(texts[0].substr(1), nullptr);
        if (typed != std::min(row.recordNumber, kLastPlanPosition + 1)) fuzz::Fail("a typed position is not its number");
    }
}

void CheckUploadPosition(const std::vector<DeviceDirEntry>& plans, bool ended) {
    if (UploadPositionFromText("", nullptr) != 0) fuzz::Fail("a failed listing gives a position");
    if (!ended) return;
    // The one after the last listed plan while that is a position; past the
    // last position any number is "no position", kept from overflowing.
    const int position = UploadPositionFromText("", &plans);
    const int last = plans.empty() ? kFirstPlanPosition - 1 : plans.back().recordNumber;
    const bool sound = last < kLastPlanPosition ? position == last + 1
                                                : position > kLastPlanPosition && position <= kLastPlanPosition + 2;
    if (!sound) fuzz::Fail("the position after the listed plans is out of bounds");
}

void CheckDirectory(const hcDevice& device) {
    const int count = device.GetRecordCount();
    if (count < 0 || count > hcDevice::kDirectoryCapacity) fuzz::Fail("the directory count is out of bounds");
    for (int i = 0; i < hcDevice::kDirectoryCapacity; ++i) {
        const hcDirEntry& e = device.GetDirectoryEntries()[i];
        const bool terminated = Terminated(e.date, sizeof e.date) && Terminated(e.company, sizeof e.company) &&
                                Terminated(e.station, sizeof e.station) && Terminated(e.circuit, sizeof e.circuit) &&
                                Terminated(e.manufacturer, sizeof e.manufacturer) &&
                                Terminated(e.model, sizeof e.model) && Terminated(e.serialNumber, sizeof e.serialNumber) &&
                                Terminated(e.kVA, sizeof e.kVA) && Terminated(e.operatorName, sizeof e.operatorName) &&
                                Terminated(e.knee, sizeof e.knee);
        if (!terminated) fuzz::Fail("a directory text overran its field");
        if (e.recordNumber < 0 || e.tests < 0) fuzz::Fail("a directory number is negative");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each listing starts disconnected with nothing queued, so that what an
    // earlier listing left unread is no answer to the connection; the rows of
    // an earlier listing are cleared before each.
    fuzz::OstaUsbLink& shared = fuzz::SharedOstaUsbLink();
    ostaDevice& device = shared.device;
    platform::FakeHidDevice& usb = shared.Usb();
    static const auto simulatorAnswer = usb.onWrite;
    const std::string_view listing(reinterpret_cast<const char*>(data), size);
    // The listing commands get the input; the connection's exchanges get the simulator.
    usb.onWrite = [&](const std::vector<std::uint8_t>& report) {
        const auto command = [&](std::string_view text) {
            return report.size() > text.size() + 1 &&
                   std::string_view(reinterpret_cast<const char*>(report.data()) + 1, text.size()) == text &&
                   report[text.size() + 1] == 0;
        };
        if (command("TPD\r") || command("DIR\r") || command("d")) {
            usb.QueueInput(listing);
        } else {
            simulatorAnswer(report);
        }
    };

    const auto startDisconnected = [&] {
        device.Disconnect();
        usb.inputReports.clear();
    };
    for (const int mode : {kTransferPlans, kTransferTests}) {
        startDisconnected();
        const int ended = device.GetRecordList(mode == kTransferPlans ? 1 : 0);
        const std::vector<DeviceDirEntry>& rows = device.RecordList();
        if (device.GetRecordCount() != static_cast<int>(rows.size())) fuzz::Fail("the record count is not the rows'");
        CheckRows(rows, mode);
        if (mode == kTransferPlans) CheckUploadPosition(rows, ended != 0);
    }
    startDisconnected();
    device.GetDirectory();
    CheckDirectory(device);
    return 0;
}
