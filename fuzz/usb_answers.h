#pragma once
// What a simulated instrument answers on its fake USB device, captured for a
// seed: each input report's data, the zero padding of the last report of an
// answer dropped.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/answer_chunks.h"
#include "platform/hid/fake_hid.h"

namespace fuzz {

// From now on every answer of the device is appended to answers; with
// separate, the answers to the reports the computer writes are kept apart by
// kAnswerSeparator, as the link targets read them.
inline void RecordUsbAnswers(platform::FakeHidDevice& usb, std::string& answers, bool separate) {
    usb.onWrite = [&usb, &answers, separate, answer = usb.onWrite,
                   first = true](const std::vector<std::uint8_t>& report) mutable {
        const std::size_t before = usb.inputReports.size();
        answer(report);
        if (separate && !first) answers += kAnswerSeparator;
        first = false;
        for (std::size_t i = before; i < usb.inputReports.size(); ++i) {
            std::string data(usb.inputReports[i].begin() + 1, usb.inputReports[i].end());
            if (i + 1 == usb.inputReports.size()) data.erase(data.find_last_not_of('\0') + 1);
            answers += data;
        }
    };
}

}  // namespace fuzz
