#pragma once
// The animated picture of the working dialog: a control that shows an
// animated GIF, or any other picture whole. The frames come from wx's GIF
// decoder and are composed into an off-screen image on a timer of the UI
// thread, so the animation moves whenever the program dispatches events (the
// waits of a running job do) and no other thread touches the picture.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CPictureEx : public wxWindow {
public:
    CPictureEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    ~CPictureEx() override;

    // Reads the whole file and loads it as Load(data, size) does. 0 when the
    // file cannot be read or its content cannot be loaded.
    int Load(const std::string& path);
    // A GIF (recognised by "GIF" at the start) is decoded into its frames; any
    // other picture that wx can read is loaded whole. On success the control
    // takes the picture's size and its off-screen image is prepared: 1. A GIF
    // cut short keeps the frames decoded before the cut. 0 when nothing could
    // be decoded; the control is then empty.
    int Load(const std::uint8_t* data, std::size_t size);

    // Starts the animation of a GIF of two or more frames; otherwise draws the
    // single picture whole at the picture's size. 0 before a successful Load.
    int Draw();
    // Stops the animation; the frame shown stays.
    void Stop();
    // Stops and forgets the picture; the control is empty.
    void UnLoad();

    // The part of the picture that painting copies to (0, 0); an empty
    // rectangle (the default) paints the whole picture.
    void SetPaintRect(const wxRect& rect);

    bool IsGIF() const { return isGif_; }
    bool IsPlaying() const { return isPlaying_; }
    std::size_t GetFrameCount() const { return frames_.size(); }
    std::size_t GetCurrentFrame() const { return currentFrame_; }
    // Advances on every frame shown, so owners can see the animation move.
    std::uint64_t GetFramesShown() const { return framesShown_; }
    wxSize GetPictureSize() const { return wxSize(width_, height_); }
    // The off-screen image that painting copies; empty until prepared.
    const wxImage& GetCanvas() const { return canvas_; }

private:
    struct Frame {
        wxImage image;
        wxRect rect;                 // within the logical screen
        std::uint32_t delay = 0;     // hundredths of a second
        int disposal = 0;            // GIF disposal method 0-3
    };

    bool LoadGif(const std::uint8_t* data, std::size_t size);
    bool LoadOtherPicture(const std::uint8_t* data, std::size_t size);
    bool PrepareCanvas(int width, int height);
    void ShowCurrentFrame();
    void ApplyDisposal(const Frame& frame);
    void CanvasChanged();
    void OnFrameTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);

    int width_ = 0;
    int height_ = 0;
    bool isGif_ = false;
    bool isPlaying_ = false;
    bool prepared_ = false;
    std::size_t currentFrame_ = 0;
    std::uint64_t framesShown_ = 0;
    wxColour background_;
    wxRect paintRect_;
    wxImage canvas_;           // composed picture
    wxBitmap canvasBitmap_;    // what painting copies, rebuilt when the canvas changes
    wxImage savedArea_;        // under a frame of disposal 3 (restore to previous)
    wxPoint savedAreaAt_;
    wxImage singlePicture_;    // a picture that is not animated
    std::vector<Frame> frames_;
    wxTimer frameTimer_;
};
