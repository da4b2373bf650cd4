#pragma once
// Binary Doble test plans (.pln) for fixtures, byte by byte at the documented
// offsets, in the earlier layout or the later one ('W' at byte 11). Values are
// the raw field values: tenths of a ms for timing, 1/800 (earlier) or 1/2540
// (later) distance units, 1/1000 velocity units; 0xFFFF and 0xFFFFFFFF mean
// "not set". Every byte not set is zero.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "testsupport/records/byte_image.h"

namespace testsupport {

class DoblePlnBuilder : public ByteImage {
public:
    enum class Layout { Earlier, Later };
    enum Operation { kOpen = 0, kClose = 1 };
    // The bytes up to the end of the later layout's last field.
    static constexpr std::size_t kSize = 4106;

    // layoutByte goes to byte 11: 'W' or 'w' for the later layout.
    explicit DoblePlnBuilder(Layout layout, char layoutByte = 0);

    DoblePlnBuilder& Model(std::string_view text) { return Text17(68, text); }
    DoblePlnBuilder& SerialNumber(std::string_view text) { return Text17(232, text); }
    DoblePlnBuilder& Circuit(std::string_view text) { return Text17(164, text); }
    DoblePlnBuilder& Manufacturer(std::string_view text) { return Text17(198, text); }
    DoblePlnBuilder& Station(std::string_view text) { return Text17(100, text); }
    DoblePlnBuilder& Operator(std::string_view text) { return Text17(130, text); }
    DoblePlnBuilder& UnitByte(char unit) {
        U8(147, static_cast<std::uint8_t>(unit));
        return *this;
    }

    // Timing limit i in the plan's order (0 = open low, open high, open
    // delta, open resistor low, high, delta, close low ... 11 = close resistor delta).
    DoblePlnBuilder& Timing(int i, std::uint16_t tenthsOfMs);
    // Tolerance triples (nominal, plus, minus). The earlier layout has the
    // stroke, overtravel and bounce-back of the close operation only.
    DoblePlnBuilder& Stroke(std::uint32_t nominal, std::uint32_t plus, std::uint32_t minus) {
        return Window(kClose, 3425, 4034, 4034, nominal, plus, minus);
    }
    DoblePlnBuilder& Overtravel(Operation operation, std::uint32_t nominal, std::uint32_t plus, std::uint32_t minus) {
        return Window(operation, 3431, 4058, 4070, nominal, plus, minus);
    }
    DoblePlnBuilder& BounceBack(Operation operation, std::uint32_t nominal, std::uint32_t plus, std::uint32_t minus) {
        return Window(operation, 3437, 4082, 4094, nominal, plus, minus);
    }
    DoblePlnBuilder& Velocity(Operation operation, std::uint32_t low, std::uint32_t high);
    // The distances of analysis points 1 and 2.
    DoblePlnBuilder& Points(Operation operation, std::uint32_t point1, std::uint32_t point2);

private:
    DoblePlnBuilder& Text17(std::size_t offset, std::string_view text) {
        Text(offset, text, 17);
        return *this;
    }
    // A travel field: 16-bit in the earlier layout, 32-bit in the later one.
    void Travel(std::size_t offset, std::uint32_t value);
    // A triple at its nominal's offset in this layout.
    void Triple(std::size_t nominalOffset, std::uint32_t nominal, std::uint32_t plus, std::uint32_t minus);
    // A triple by the offsets of its nominal: the earlier layout's (close
    // only), the later layout's of the open and of the close operation.
    DoblePlnBuilder& Window(Operation operation, std::size_t earlierClose, std::size_t laterOpen,
                            std::size_t laterClose, std::uint32_t nominal, std::uint32_t plus, std::uint32_t minus);

    Layout layout_;
};

}  // namespace testsupport
