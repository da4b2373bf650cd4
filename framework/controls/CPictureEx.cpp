#include "framework/controls/CPictureEx.h"

#include <wx/dcclient.h>
#include <wx/gifdecod.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/controls/CPictureExGif.h"

namespace {

// Pictures other than GIFs need wx's image handlers; the program may not have
// installed them.
void EnsureImageHandlers() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
}

// GIF disposal method (0-7) from wx's form of it (one less, -1 when not given).
int GifDisposal(wxAnimationDisposal disposal) { return int(disposal) + 1; }

// Hundredths of a second from wx's delay in milliseconds (-1: none given).
std::uint32_t GifDelay(long delayMs) {
    return delayMs < 0 ? kFrameWithoutDelay : std::uint32_t(delayMs / 10);
}

}  // namespace

CPictureEx::CPictureEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE), background_(*wxWHITE), frameTimer_(this) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPictureEx::OnPaint, this);
    Bind(wxEVT_TIMER, &CPictureEx::OnFrameTimer, this);
}

CPictureEx::~CPictureEx() { Stop(); }

int CPictureEx::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    if (file.bad()) return 0;
    return Load(data.data(), data.size());
}

int CPictureEx::Load(const std::uint8_t* data, std::size_t size) {
    UnLoad();
    bool loaded;
    {
        wxLogNull quiet;  // a picture that cannot be read is no message to the user
        isGif_ = size >= 3 && std::memcmp(data, "GIF", 3) == 0;
        loaded = isGif_ ? LoadGif(data, size) : LoadOtherPicture(data, size);
    }
    if (!loaded) {
        UnLoad();
        return 0;
    }
    return 1;
}

bool CPictureEx::LoadGif(const std::uint8_t* data, std::size_t size) {
    // The decoder is given whole blocks only: it does not guard against data
    // that ends inside one. A GIF cut short keeps the frames before the cut.
    const WholeGifFrames whole = TrimGifToWholeFrames(data, size);
    if (whole.frames == 0) return false;
    wxMemoryInputStream stream(whole.data.data(), whole.data.size());
    wxGIFDecoder decoder;
    if (decoder.LoadGIF(stream) != wxGIF_OK || decoder.GetFrameCount() == 0) return false;
    const wxSize screen = decoder.GetAnimationSize();
    if (!PrepareCanvas(screen.x, screen.y)) return false;

    for (unsigned i = 0; i < decoder.GetFrameCount(); ++i) {
        Frame frame;
        if (!decoder.ConvertToImage(i, &frame.image)) continue;  // skipped, as a bad frame
        frame.rect = wxRect(decoder.GetFramePosition(i), decoder.GetFrameSize(i));
        frame.delay = GifDelay(decoder.GetDelay(i));
        frame.disposal = GifDisposal(decoder.GetDisposalMethod(i));
        frames_.push_back(std::move(frame));
    }
    if (frames_.empty()) return false;
    if (frames_.size() == 1) {
        // Not animated: the picture is the logical screen with its one frame on it.
        singlePicture_ = canvas_.Copy();
        singlePicture_.Paste(frames_[0].image, frames_[0].rect.x, frames_[0].rect.y);
        frames_.clear();
    }
    return true;
}

bool CPictureEx::LoadOtherPicture(const std::uint8_t* data, std::size_t size) {
    EnsureImageHandlers();
    wxMemoryInputStream stream(data, size);
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY)) return false;
    singlePicture_ = image;
    return PrepareCanvas(image.GetWidth(), image.GetHeight());
}

bool CPictureEx::PrepareCanvas(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    SetSize(wxSize(width, height));  // keeps the control's position
    // The colour of the window behind it, so the picture blends with its dialog
    // (the button-face colour, which the toolkit's theme may draw differently).
    background_ = GetParent() ? GetParent()->GetBackgroundColour()
                              : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if (!canvas_.Create(width, height, false)) return false;
    canvas_.SetRGB(wxRect(0, 0, width, height), background_.Red(), background_.Green(),
                   background_.Blue());
    prepared_ = true;
    CanvasChanged();
    return true;
}

int CPictureEx::Draw() {
    if (!prepared_) return 0;
    if (frames_.size() >= 2) {
        if (isPlaying_) return 1;
        isPlaying_ = true;
        ApplyDisposal(frames_[currentFrame_]);
        ShowCurrentFrame();
        return 1;
    }
    if (!singlePicture_.IsOk()) return 0;
    if (singlePicture_.GetWidth() == width_ && singlePicture_.GetHeight() == height_) {
        canvas_.Paste(singlePicture_, 0, 0);
    } else {
        canvas_.Paste(singlePicture_.Scale(width_, height_, wxIMAGE_QUALITY_HIGH), 0, 0);
    }
    CanvasChanged();
    return 1;
}

void CPictureEx::ShowCurrentFrame() {
    const Frame& frame = frames_[currentFrame_];
    if (frame.disposal == 3) {
        const wxRect area = frame.rect.Intersect(wxRect(0, 0, width_, height_));
        savedArea_ = area.IsEmpty() ? wxImage() : canvas_.GetSubImage(area);
        savedAreaAt_ = area.GetTopLeft();
    }
    canvas_.Paste(frame.image, frame.rect.x, frame.rect.y);
    ++framesShown_;
    CanvasChanged();
    // A frame without a delay holds until the animation stops.
    const std::uint32_t delayMs = PictureFrameDelayMs(frame.delay);
    if (delayMs <= std::uint32_t(INT_MAX)) frameTimer_.StartOnce(int(delayMs));
}

void CPictureEx::ApplyDisposal(const Frame& frame) {
    if (frame.disposal == 2) {
        const wxRect area = frame.rect.Intersect(wxRect(0, 0, width_, height_));
        if (!area.IsEmpty()) {
            canvas_.SetRGB(area, background_.Red(), background_.Green(), background_.Blue());
        }
    } else if (frame.disposal == 3 && savedArea_.IsOk()) {
        canvas_.Paste(savedArea_, savedAreaAt_.x, savedAreaAt_.y);
        savedArea_ = wxImage();
    }
}

void CPictureEx::OnFrameTimer(wxTimerEvent&) {
    if (!isPlaying_ || frames_.empty()) return;
    ApplyDisposal(frames_[currentFrame_]);
    if (++currentFrame_ >= frames_.size()) {
        currentFrame_ = 0;
        canvas_.SetRGB(wxRect(0, 0, width_, height_), background_.Red(), background_.Green(),
                       background_.Blue());
    }
    ShowCurrentFrame();
}

void CPictureEx::Stop() {
    isPlaying_ = false;
    frameTimer_.Stop();
}

void CPictureEx::UnLoad() {
    Stop();
    frames_.clear();
    singlePicture_ = wxImage();
    savedArea_ = wxImage();
    canvas_ = wxImage();
    canvasBitmap_ = wxNullBitmap;
    paintRect_ = wxRect();
    background_ = *wxWHITE;
    isGif_ = false;
    prepared_ = false;
    width_ = height_ = 0;
    currentFrame_ = 0;
    Refresh(false);
}

void CPictureEx::SetPaintRect(const wxRect& rect) {
    paintRect_ = rect;
    Refresh(false);
}

void CPictureEx::CanvasChanged() {
    canvasBitmap_ = wxBitmap(canvas_);
    Refresh(false);
}

void CPictureEx::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!canvasBitmap_.IsOk()) return;
    if (paintRect_.IsEmpty()) {
        dc.DrawBitmap(canvasBitmap_, 0, 0);
        return;
    }
    const wxRect part = paintRect_.Intersect(wxRect(0, 0, width_, height_));
    if (!part.IsEmpty()) dc.DrawBitmap(canvasBitmap_.GetSubBitmap(part), 0, 0);
}
