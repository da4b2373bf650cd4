/*
 * Checks that ApplyImportedPlan copies exactly the bytes that each import choice selects, and
 * leaves every other byte alone. The source plan is filled with 0xA5 and each target with 0x11.
 * After the import, every byte inside the case's expected ranges must read 0xA5 and every byte
 * outside them 0x11.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ostaline/app/plans/OstaPlanImport.h"
#include "ostaline/records/record/TestPlanRecord.h"

namespace {

// A run of plan bytes, as an offset and length into the raw TestPlanRecord object.
struct ByteRange {
    std::size_t offset;
    std::size_t size;
};

// The plan's bytes that each choice takes over, by their offsets in the file.
const std::vector<ByteRange> kChannelDisplay{{1200, 152}};
// One choice can cover several separate runs; each is marked as copied on its own.
const std::vector<ByteRange> kColours{{0, 1200}, {3891, 800}, {4691, 800}};
const std::vector<ByteRange> kHeader{{1360, 270}};
const std::vector<ByteRange> kTiming{{1630, 296}, {1926, 2}, {2771, 64}, {5491, 4}};

// Ranges of cases listed together are merged, so overlapping or adjacent runs simply mark the same
// bytes twice.
TEST(UsePlanImport, EachChoiceTakesOverItsPartsAndNothingElse) {
    struct Case {
        const char* name;
        ImportTestPlanOptions options;
        std::vector<std::vector<ByteRange>> parts;
    };
    // The five option fields are in aggregate order. The empty braces of "defaults"
    // value-initialise the options, and this case expects colours, channel display and timing, but
    // not the header. The fifth field alone expects all four parts.
    const Case cases[] = {
        {"defaults", {}, {kColours, kChannelDisplay, kTiming}},
        {"header only", {1, 0, 0, 0, 0}, {kHeader}},
        {"colours only", {0, 1, 0, 0, 0}, {kColours}},
        {"channel display only", {0, 0, 1, 0, 0}, {kChannelDisplay}},
        {"timing only", {0, 0, 0, 1, 0}, {kTiming}},
        {"all", {0, 0, 0, 0, 1}, {kHeader, kColours, kChannelDisplay, kTiming}},
        {"nothing", {0, 0, 0, 0, 0}, {}},
    };
    TestPlanRecord source;
    std::memset(&source, 0xA5, sizeof source);
    for (const Case& c : cases) {
        TestPlanRecord target;
        // Each case starts from a fresh 0x11 target, so bytes copied in one case cannot make the
        // next case pass.
        std::memset(&target, 0x11, sizeof target);
        ApplyImportedPlan(target, source, c.options);

        std::vector<bool> copied(sizeof target, false);
        for (const auto& part : c.parts) {
            for (const ByteRange& range : part) {
                for (std::size_t i = 0; i < range.size; ++i) copied[range.offset + i] = true;
            }
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(&target);
        for (std::size_t i = 0; i < sizeof target; ++i) {
            // ASSERT stops at the first wrong byte, and the message names the case and the byte
            // index.
            ASSERT_EQ(bytes[i], copied[i] ? 0xA5 : 0x11) << c.name << ", byte " << i;
        }
    }
}

}  // namespace
