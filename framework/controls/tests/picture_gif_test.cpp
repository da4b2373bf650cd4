/*
 * Tests TrimGifToWholeFrames and PictureFrameDelayMs on files from BuildGif with a 16x16 screen
 * and four colours. ThreeFrames is a full red frame with delay 5, then a green 8x8 at (2,2) with
 * delay 0 and disposal 3, then a blue 4x4 with no control extension. Trimming keeps every whole
 * frame before a cut or an unreadable block and adds a trailer.
 */
#include <gtest/gtest.h>

#include "framework/controls/CPictureExGif.h"
#include "framework/controls/tests/gif_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::vector<std::uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

std::vector<giftest::Frame> ThreeFrames() {
    return {giftest::SolidFrame(0, 0, 16, 16, 0, 5), giftest::SolidFrame(2, 2, 8, 8, 1, 0, 3),
            giftest::SolidFrame(4, 4, 4, 4, 2, -1)};
}

Bytes GifOf(std::vector<giftest::Frame> frames) {
    return giftest::BuildGif(16, 16, kPalette, frames);
}

WholeGifFrames Trim(const Bytes& bytes) { return TrimGifToWholeFrames(bytes.data(), bytes.size()); }

// 0 and 4 hundredths both give 100 ms, while 5 and 50 scale by ten.
TEST(PictureGif, FrameDelaysBelowFiveHundredthsShowForATenth) {
    const struct {
        std::uint32_t hundredths;
        std::uint32_t ms;
    } cases[] = {{0, 100}, {4, 100}, {5, 50}, {50, 500}, {kFrameWithoutDelay, 4294967286u}};
    for (const auto& c : cases) EXPECT_EQ(PictureFrameDelayMs(c.hundredths), c.ms) << c.hundredths;
}

TEST(PictureGif, WholeGifIsKeptAsItIs) {
    const Bytes gif = GifOf(ThreeFrames());
    WholeGifFrames whole = Trim(gif);
    EXPECT_EQ(whole.frames, 3u);
    EXPECT_EQ(whole.data, gif);
}

// imageEnds[k-1] is the size of a k-frame file less its trailer. For each cut length, the expected
// count is the number of image ends within it, and the kept data is the file up to the last such
// end plus ';'. Every length from 0 through the whole file is tried.
TEST(PictureGif, GifCutAtAnyLengthKeepsExactlyTheWholeFramesBeforeTheCut) {
    const auto frames = ThreeFrames();
    // A GIF of the first k frames, without its trailer, is a prefix of the
    // whole one that ends where image k ends.
    std::vector<std::size_t> imageEnds;
    for (std::size_t k = 1; k <= frames.size(); ++k) {
        imageEnds.push_back(GifOf({frames.begin(), frames.begin() + k}).size() - 1);
    }
    const Bytes gif = GifOf(frames);
    for (std::size_t length = 0; length <= gif.size(); ++length) {
        const Bytes cut(gif.begin(), gif.begin() + length);
        std::size_t expected = 0;
        while (expected < imageEnds.size() && imageEnds[expected] <= length) ++expected;
        WholeGifFrames whole = Trim(cut);
        ASSERT_EQ(whole.frames, expected) << "length " << length;
        if (expected == 0) {
            EXPECT_TRUE(whole.data.empty()) << "length " << length;
            continue;
        }
        Bytes wanted(gif.begin(), gif.begin() + imageEnds[expected - 1]);
        wanted.push_back(';');
        ASSERT_EQ(whole.data, wanted) << "length " << length;
    }
}

TEST(PictureGif, ExtensionsAreSkippedAndAnUnreadableBlockEndsTheWalk) {
    const Bytes oneFrame = GifOf({ThreeFrames()[0]});
    // The second frame's blocks: what a two-frame GIF has beyond the first frame.
    const Bytes twoFrames = GifOf({ThreeFrames()[0], ThreeFrames()[1]});
    // The second frame's bytes start where the one-frame file's trailer would be and stop before
    // the two-frame trailer.
    const Bytes secondFrame(twoFrames.begin() + (oneFrame.size() - 1), twoFrames.end() - 1);
    const Bytes comment = {'!', 0xFE, 3, 'a', 'b', 'c', 0};
    const Bytes application = {'!', 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                               3, 1, 0, 0, 0};
    const Bytes unknown = {'!', 0x77, 1, 0, 0};

    auto withBetween = [&](const Bytes& between) {
        Bytes gif(oneFrame.begin(), oneFrame.end() - 1);
        gif.insert(gif.end(), between.begin(), between.end());
        gif.insert(gif.end(), secondFrame.begin(), secondFrame.end());
        gif.push_back(';');
        return gif;
    };
    Bytes withExtensions = comment;
    withExtensions.insert(withExtensions.end(), application.begin(), application.end());
    // Comment and application extensions are skipped, but an unknown label or a bare zero byte
    // stops the walk after frame one.
    EXPECT_EQ(Trim(withBetween(withExtensions)).frames, 2u);
    EXPECT_EQ(Trim(withBetween(unknown)).frames, 1u);
    EXPECT_EQ(Trim(withBetween({0x00})).frames, 1u);
}

TEST(PictureGif, ImagesTheDecoderCannotDrawEndTheWalk) {
    const auto frames = ThreeFrames();
    // The first frame's 8-byte control extension (21 F9 04, four bytes, terminator) precedes the
    // second descriptor. In the descriptor, offset 5 is the width's low byte, 7 the height's and
    // 10 the LZW minimum code size.
    const std::size_t secondImage = GifOf({frames[0]}).size() - 1 + 8;  // after its control extension
    Bytes gif = GifOf(frames);
    ASSERT_EQ(gif[secondImage], ',');

    // BuildGif writes 2 here, and each of these sizes makes the second image unreadable.
    for (std::uint8_t codeSize : {0, 1, 9, 12, 255}) {
        Bytes bad = gif;
        bad[secondImage + 10] = codeSize;
        EXPECT_EQ(Trim(bad).frames, 1u) << int(codeSize);
    }
    Bytes tooWide = gif;
    // At left 2, a width of 17 reaches past the 16-pixel screen.
    tooWide[secondImage + 5] = 17;  // 17 pixels on a 16-pixel screen
    EXPECT_EQ(Trim(tooWide).frames, 1u);
    Bytes empty = gif;
    empty[secondImage + 7] = 0;  // no rows
    EXPECT_EQ(Trim(empty).frames, 1u);
}

TEST(PictureGif, DataThatIsNoGifHasNoFrames) {
    // Neither the signature, a zero screen width nor a file with no frames gives a frame.
    const Bytes notGif = {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Trim(notGif).frames, 0u);
    Bytes noScreen = GifOf(ThreeFrames());
    noScreen[6] = noScreen[7] = 0;
    EXPECT_EQ(Trim(noScreen).frames, 0u);
    EXPECT_EQ(Trim(GifOf({})).frames, 0u);
}

}  // namespace
