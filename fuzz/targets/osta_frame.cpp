// One frame of the instrument's shot download as it comes off the link: its
// head and check byte, then its payload decoded as a channel's data (the
// first two bytes choose the channel code and the shot type) or taken as the
// shot's header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ostaline/records/device/DeviceFrame.h"
#include "ostaline/records/device/ostaFramePayload.h"
#include "ostaline/records/record/ostaGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int code = data[0];
    const int shotType = data[1] % 8;
    const std::span<const std::uint8_t> wire(data + 2, size - 2);
    FrameHead head;
    std::span<const std::uint8_t> payload;
    if (ParseFrame(wire, head, payload) != FrameStatus::Good) return 0;
    static auto record = std::make_unique<ostaGlobals>();
    std::uint32_t decoded = 0;
    DecodeFramePayload(payload.data(), payload.size(), code, shotType, record->samples.data(), record->samples.size(),
                       decoded);
    if (decoded > record->samples.size()) std::abort();
    record->shot = ShotHeaderState{};
    record->plan = TestPlanRecord{};
    record->ParseHeaderFrame(payload, code % 3);
    return 0;
}
