// One frame of the instrument's shot download as it comes off the link: its
// head and check byte, then its payload decoded as a channel's data (the
// first two bytes choose the channel code and the shot type, the third the
// room a smaller sample buffer has) or taken as the shot's header. Checks: a
// frame taken as good is what its length says, with its payload inside it
// and its check byte right, and kept in memory it gives back the same kind
// and payload; a payload decodes within its buffer, and into less room it
// decodes to the same samples, cut where the room ends.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/device/DeviceFrame.h"
#include "ostaline/records/device/ostaFramePayload.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

void CheckGoodFrame(std::span<const std::uint8_t> wire, const FrameHead& head, std::span<const std::uint8_t> payload,
                    ostaGlobals& record) {
    if (head.length < kMinFrameLength || head.length > kMaxFrameLength || wire.size() < head.WireSize())
        fuzz::Fail("a good frame is not as long as it says");
    if (payload.data() != wire.data() + 4 || payload.size() != head.PayloadLength())
        fuzz::Fail("a good frame's payload is not where its length puts it");
    if (FrameCheckByte(wire[2], wire[3], payload) != wire[head.length - 1]) fuzz::Fail("a good frame's check is wrong");
    if (head.kind != FrameKind::Data && (head.length != kControlFrameLength || payload[1] != kControlMark))
        fuzz::Fail("a control frame is not one");
    DeviceFrame frame(record.frameBuffer);
    frame.Store(head, wire);
    if (frame.Kind() != head.kind || !std::equal(payload.begin(), payload.end(), frame.Payload().begin(),
                                                 frame.Payload().end()))
        fuzz::Fail("a frame kept in memory is another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int code = data[0];
    const int shotType = data[1] % 8;
    const std::size_t room = data[2];
    const std::span<const std::uint8_t> wire(data + 3, size - 3);
    FrameHead head;
    std::span<const std::uint8_t> payload;
    if (ParseFrame(wire, head, payload) != FrameStatus::Good) return 0;
    static auto record = std::make_unique<ostaGlobals>();
    CheckGoodFrame(wire, head, payload, *record);

    std::uint32_t decoded = 0;
    DecodeFramePayload(payload.data(), payload.size(), code, shotType, record->samples.data(), record->samples.size(),
                       decoded);
    if (decoded > record->samples.size()) fuzz::Fail("a payload decoded past its buffer");
    const auto small = std::make_unique<std::uint8_t[]>(room);
    std::uint32_t cut = 0;
    DecodeFramePayload(payload.data(), payload.size(), code, shotType, small.get(), room, cut);
    if (cut > room || cut > decoded || !std::equal(small.get(), small.get() + cut, record->samples.begin()))
        fuzz::Fail("a payload decoded into less room is not the same samples cut short");

    record->shot = ShotHeaderState{};
    record->plan = TestPlanRecord{};
    record->ParseHeaderFrame(payload, code % 3);
    return 0;
}
