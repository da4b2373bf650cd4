/*
 * Writes a Doble plan's fields into a ByteImage of kSize bytes. Offsets and field widths come from
 * the layout given at construction. The public setters choose an offset for their operation and
 * layout. Window and Points pass values through Travel, which writes a 16-bit word in the earlier
 * layout and a 32-bit word in the later one. Triple places nominal, plus and minus one field width
 * apart.
 */
#include "testsupport/doble/doble_pln_builder.h"

#include <stdexcept>

namespace testsupport {

namespace {

// Timing words in the plan's order, by layout.
constexpr std::size_t kEarlierTiming[12] = {3351, 3349, 3365, 3299, 3297, 3313, 3355, 3353, 3371, 3303, 3301, 3319};
// Both tables are indexed by Timing's i, which must lie in 0..11.
constexpr std::size_t kLaterTiming[12] = {3512, 3510, 3526, 3460, 3458, 3474, 3516, 3514, 3532, 3464, 3462, 3480};

}  // namespace

DoblePlnBuilder::DoblePlnBuilder(Layout layout, char layoutByte) : ByteImage(kSize), layout_(layout) {
    // Byte 11 only records the layout mark. layout_ alone decides every later offset, so a fixture
    // can pair any byte with either layout.
    U8(11, static_cast<std::uint8_t>(layoutByte));
}

DoblePlnBuilder& DoblePlnBuilder::Timing(int i, std::uint16_t tenthsOfMs) {
    U16((layout_ == Layout::Later ? kLaterTiming : kEarlierTiming)[i], tenthsOfMs);
    return *this;
}

void DoblePlnBuilder::Travel(std::size_t offset, std::uint32_t value) {
    if (layout_ == Layout::Later) {
        U32(offset, value);
    } else {
        // The earlier layout keeps only the low 16 bits: 70000 is written as 4464.
        U16(offset, static_cast<std::uint16_t>(value));
    }
}

void DoblePlnBuilder::Triple(std::size_t nominalOffset, std::uint32_t nominal, std::uint32_t plus,
                             std::uint32_t minus) {
    // Stroke in the later layout puts nominal, plus and minus at 4034, 4038 and 4042. In the
    // earlier layout they go to 3425, 3427 and 3429.
    const std::size_t step = layout_ == Layout::Later ? 4 : 2;  // the three fields lie together
    Travel(nominalOffset, nominal);
    Travel(nominalOffset + step, plus);
    Travel(nominalOffset + 2 * step, minus);
}

DoblePlnBuilder& DoblePlnBuilder::Window(Operation operation, std::size_t earlierClose, std::size_t laterOpen,
                                         std::size_t laterClose, std::uint32_t nominal, std::uint32_t plus,
                                         std::uint32_t minus) {
    // The throw comes before any write, so a refused call leaves the image unchanged.
    if (layout_ == Layout::Earlier && operation == kOpen)
        throw std::logic_error("the earlier layout has close limits only");
    Triple(layout_ == Layout::Earlier ? earlierClose
           : operation == kOpen       ? laterOpen
                                      : laterClose,
           nominal, plus, minus);
    return *this;
}

DoblePlnBuilder& DoblePlnBuilder::Velocity(Operation operation, std::uint32_t low, std::uint32_t high) {
    // In the later layout the open velocities are 32-bit words at 3676 and 3680. The close ones
    // are 16-bit words, still four bytes apart.
    if (layout_ == Layout::Earlier) {
        const std::size_t at = operation == kOpen ? 3413 : 3453;
        U16(at, static_cast<std::uint16_t>(low)).U16(at + 2, static_cast<std::uint16_t>(high));
    } else if (operation == kOpen) {
        U32(3676, low).U32(3680, high);
    } else {  // the later layout's close velocities are 16-bit words
        U16(3776, static_cast<std::uint16_t>(low)).U16(3780, static_cast<std::uint16_t>(high));
    }
    return *this;
}

DoblePlnBuilder& DoblePlnBuilder::Points(Operation operation, std::uint32_t point1, std::uint32_t point2) {
    if (layout_ == Layout::Earlier) {
        const std::size_t at = operation == kOpen ? 3409 : 3449;
        Travel(at, point1);
        Travel(at + 2, point2);
    } else {
        // In the later layout point 2 lies 20 bytes after point 1, so the open points go to 3636
        // and 3656. In the earlier layout they are adjacent 16-bit words, for example 3449 and
        // 3451 for close.
        const std::size_t at = operation == kOpen ? 3636 : 3736;
        Travel(at, point1);
        Travel(at + 20, point2);
    }
    return *this;
}

}  // namespace testsupport
