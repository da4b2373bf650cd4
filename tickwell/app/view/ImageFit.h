#pragma once
// The arithmetic of the logo image: where a bitmap of w x h lands in a target
// area of W x H under a fit mode and an alignment, without any window.
//
// Fit modes: 1 the current zoom factors, 2 one to one, 3 stretched to the
// area, 4 zoom W / w, 5 zoom H / h, 6 the smaller of the two (the whole image
// fits), 7 the larger (the area is filled), 8 tiles. Alignment 2 is left/top,
// 3 centred, 4 right/bottom. Scaled sizes are truncated toward zero.

namespace tickwell {

inline constexpr int kFitZoom = 1;
inline constexpr int kFitOneToOne = 2;
inline constexpr int kFitStretch = 3;
inline constexpr int kFitWidth = 4;
inline constexpr int kFitHeight = 5;
inline constexpr int kFitWhole = 6;
inline constexpr int kFitFill = 7;
inline constexpr int kFitTile = 8;

inline constexpr int kAlignStart = 2;
inline constexpr int kAlignCentre = 3;
inline constexpr int kAlignEnd = 4;

struct ImageRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const ImageRect&) const = default;
};

struct ImageFit {
    int mode = kFitOneToOne;
    int alignX = kAlignStart;
    int alignY = kAlignStart;
    double zoomX = 1.0;  // used by mode 1, set by modes 4 to 7
    double zoomY = 1.0;
    int offsetX = 0;     // the alignment offsets of the last layout
    int offsetY = 0;
};

// Values below 1 or above 8 give mode 2.
int ValidFitMode(int mode);

// The destination rectangle of a w x h bitmap in a W x H area; empty when
// either size is 0. Stores the zoom of modes 4 to 7 and the offsets in fit.
ImageRect LayOutImage(ImageFit& fit, int areaWidth, int areaHeight, int imageWidth, int imageHeight);

}  // namespace tickwell
