/*
 * GUI tests of CPictureEx in a shown frame, loading GIFs from BuildGif and a PNG from bytes or
 * files. They check frame count, control and picture size, canvas pixels and playing state.
 * PumpUntil on the running count of shown frames waits for the animation timer. Each test skips
 * when no display is available.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/panel.h>

#include <memory>

#include "framework/controls/CPictureEx.h"
#include "framework/controls/tests/gif_builder.h"
#include "framework/controls/tests/pump_until.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

using giftest::SolidFrame;

// Palette indexes of the fixtures.
constexpr std::uint8_t kRed = 0, kGreen = 1, kBlue = 2, kYellow = 3;
const std::vector<std::uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

// Alpha is ignored; only red, green and blue are compared.
wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class PictureTest : public testing::Test {
protected:
    // The picture starts at (4,4) with size 10x10, so a test can see whether loading moves or
    // resizes it.
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        frame_ = new wxFrame(nullptr, wxID_ANY, "picture");
        auto* panel = new wxPanel(frame_);
        picture_ = new CPictureEx(panel, wxID_ANY, wxPoint(4, 4), wxSize(10, 10));
        frame_->Show();
    }
    void TearDown() override {
        // Destroying the frame also takes its panel and the picture. frame_ is null when SetUp
        // stopped before creating it.
        if (frame_) frame_->Destroy();
    }
    // Load answers 1 when the picture was read and 0 when it was not.
    int LoadBytes(const std::vector<std::uint8_t>& bytes) {
        return picture_->Load(bytes.data(), bytes.size());
    }
    // Waits until the picture has shown this many frames in all.
    bool WaitForFramesShown(std::uint64_t count) {
        return guitest::PumpUntil([&] { return picture_->GetFramesShown() >= count; });
    }

    wxFrame* frame_ = nullptr;
    CPictureEx* picture_ = nullptr;
};

TEST_F(PictureTest, AnimatedGifPlaysItsFramesInTurnAndWrapsAround) {
    // Delays 0 and 5 hundredths: 100 ms and 50 ms.
    auto gif = giftest::BuildGif(20, 12, kPalette,
                                 {SolidFrame(0, 0, 20, 12, kRed, 0), SolidFrame(0, 0, 20, 12, kGreen, 5)});
    ASSERT_EQ(LoadBytes(gif), 1);
    EXPECT_TRUE(picture_->IsGIF());
    EXPECT_EQ(picture_->GetFrameCount(), 2u);
    EXPECT_EQ(picture_->GetPictureSize(), wxSize(20, 12));
    // The control takes the 20x12 picture size but stays at (4,4).
    EXPECT_EQ(picture_->GetSize(), wxSize(20, 12));       // the control takes the picture's size
    EXPECT_EQ(picture_->GetPosition(), wxPoint(4, 4));    // and keeps its place

    ASSERT_EQ(picture_->Draw(), 1);
    EXPECT_TRUE(picture_->IsPlaying());
    EXPECT_EQ(picture_->GetCurrentFrame(), 0u);
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 5, 5), *wxRED);

    ASSERT_TRUE(WaitForFramesShown(2));
    EXPECT_EQ(picture_->GetCurrentFrame(), 1u);
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 5, 5), wxColour(0, 255, 0));
    ASSERT_TRUE(WaitForFramesShown(3));
    EXPECT_EQ(picture_->GetCurrentFrame(), 0u);

    picture_->Stop();
    EXPECT_FALSE(picture_->IsPlaying());
}

TEST_F(PictureTest, DisposalRestoresThePreviousImageOrTheBackground) {
    // Frames in order: full red kept (disposal 1), green at 2-4 restored to the previous image
    // (3), blue at 8-10 cleared to the background (2), and a yellow 1x1 at the corner.
    auto restoreToPrevious = SolidFrame(2, 2, 3, 3, kGreen, 5, 3);
    auto restoreToBackground = SolidFrame(8, 8, 3, 3, kBlue, 5, 2);
    auto gif = giftest::BuildGif(16, 16, kPalette,
                                 {SolidFrame(0, 0, 16, 16, kRed, 5, 1), restoreToPrevious,
                                  restoreToBackground, SolidFrame(0, 0, 1, 1, kYellow, 5, 1)});
    ASSERT_EQ(LoadBytes(gif), 1);
    ASSERT_EQ(picture_->Draw(), 1);
    const wxColour background = picture_->GetParent()->GetBackgroundColour();

    ASSERT_TRUE(WaitForFramesShown(2));
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 3, 3), wxColour(0, 255, 0));
    // Only after the third frame is shown has the green frame been disposed, so (3,3) is red
    // again.
    ASSERT_TRUE(WaitForFramesShown(3));
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 3, 3), *wxRED);        // green taken away again
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 9, 9), wxColour(0, 0, 255));
    ASSERT_TRUE(WaitForFramesShown(4));
    // The cleared area takes the parent's background colour, while (5,5) outside it stays red.
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 9, 9), background);    // blue cleared to background
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 5, 5), *wxRED);
    picture_->Stop();
}

TEST_F(PictureTest, SingleFrameGifIsDrawnWholeWithoutAnimation) {
    // With one frame and no control extension nothing animates. (7,5) is the bottom-right pixel.
    auto gif = giftest::BuildGif(8, 6, kPalette, {SolidFrame(0, 0, 8, 6, kBlue, -1)});
    ASSERT_EQ(LoadBytes(gif), 1);
    EXPECT_EQ(picture_->GetFrameCount(), 0u);  // no animation frames
    ASSERT_EQ(picture_->Draw(), 1);
    EXPECT_FALSE(picture_->IsPlaying());
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 7, 5), wxColour(0, 0, 255));
}

TEST_F(PictureTest, OtherPicturesAreDrawnWhole) {
    wxImage image(5, 7);
    image.SetRGB(wxRect(0, 0, 5, 7), 10, 20, 30);
    wxMemoryOutputStream out;
    // The PNG handler is added only when missing, so the encoder is there for SaveFile.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    std::vector<std::uint8_t> png(out.GetSize());
    out.CopyTo(png.data(), png.size());

    ASSERT_EQ(LoadBytes(png), 1);
    EXPECT_FALSE(picture_->IsGIF());
    EXPECT_EQ(picture_->GetPictureSize(), wxSize(5, 7));
    ASSERT_EQ(picture_->Draw(), 1);
    EXPECT_EQ(PixelAt(picture_->GetCanvas(), 4, 6), wxColour(10, 20, 30));
}

TEST_F(PictureTest, MissingOrUnreadablePictureLeavesTheControlEmpty) {
    testsupport::TempDir dir;
    // A missing file, a GIF signature followed by junk, and bytes that are no picture all give 0.
    EXPECT_EQ(picture_->Load(dir / "progress.gif"), 0);
    EXPECT_EQ(picture_->Load(dir.WriteFile("junk.gif", "GIF89a not really")), 0);
    EXPECT_EQ(picture_->Load(dir.WriteFile("junk.png", "neither")), 0);
    EXPECT_EQ(picture_->Draw(), 0);
    EXPECT_FALSE(picture_->IsPlaying());
    EXPECT_FALSE(picture_->GetCanvas().IsOk());
}

TEST_F(PictureTest, GifCutShortKeepsTheFramesBeforeTheCutAndNeverFailsBadly) {
    auto gif = giftest::BuildGif(16, 16, kPalette,
                                 {SolidFrame(0, 0, 16, 16, kRed, 5), SolidFrame(0, 0, 16, 16, kGreen, 5),
                                  SolidFrame(0, 0, 16, 16, kBlue, 5)});
    // Cut inside the last image's data: the two frames before it stay.
    std::vector<std::uint8_t> cut(gif.begin(), gif.end() - 20);
    ASSERT_EQ(LoadBytes(cut), 1);
    EXPECT_EQ(picture_->GetFrameCount(), 2u);

    // Every prefix ends in one of two ways only: 1 with a valid canvas, or 0 with no canvas and
    // Draw failing.
    for (std::size_t length = 0; length < gif.size(); ++length) {
        std::vector<std::uint8_t> prefix(gif.begin(), gif.begin() + length);
        if (LoadBytes(prefix) == 1) {
            EXPECT_TRUE(picture_->GetCanvas().IsOk()) << length;
        } else {
            EXPECT_FALSE(picture_->GetCanvas().IsOk()) << length;
            EXPECT_EQ(picture_->Draw(), 0) << length;
        }
    }
}

TEST_F(PictureTest, UnLoadStopsAndEmptiesThePicture) {
    auto gif = giftest::BuildGif(4, 4, kPalette,
                                 {SolidFrame(0, 0, 4, 4, kRed, 5), SolidFrame(0, 0, 4, 4, kGreen, 5)});
    ASSERT_EQ(LoadBytes(gif), 1);
    ASSERT_EQ(picture_->Draw(), 1);
    // UnLoad stops the timer and returns size, frame count and GIF flag to the empty state.
    picture_->UnLoad();
    EXPECT_FALSE(picture_->IsPlaying());
    EXPECT_FALSE(picture_->IsGIF());
    EXPECT_EQ(picture_->GetFrameCount(), 0u);
    EXPECT_EQ(picture_->GetPictureSize(), wxSize(0, 0));
    EXPECT_EQ(picture_->Draw(), 0);
}

}  // namespace
