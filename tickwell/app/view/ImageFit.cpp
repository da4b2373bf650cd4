/*
 * Places a bitmap in an area: LayOutImage picks a zoom from the fit mode, scales the image size by
 * it, then asks AlignOffset for the offset on each axis, storing the zoom and offsets back in the
 * ImageFit so a later mode 1 layout reuses the last fitted zoom.
 */
#include "tickwell/app/view/ImageFit.h"

#include <algorithm>

namespace tickwell {

namespace {

int AlignOffset(int align, int area, int size) {
    switch (align) {
        case kAlignCentre: return (area - size) / 2;
        case kAlignEnd: return area - size;
        default: return 0;
    }
}

}  // namespace

int ValidFitMode(int mode) { return mode < kFitZoom || mode > kFitTile ? kFitOneToOne : mode; }

ImageRect LayOutImage(ImageFit& fit, int areaWidth, int areaHeight, int imageWidth, int imageHeight) {
    // Any size of zero or below gives an empty rectangle and leaves fit untouched.
    if (areaWidth <= 0 || areaHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return {};
    const double scaleW = static_cast<double>(areaWidth) / imageWidth;
    const double scaleH = static_cast<double>(areaHeight) / imageHeight;
    double zoom = 0.0;
    switch (fit.mode) {
        case kFitWidth: zoom = scaleW; break;
        case kFitHeight: zoom = scaleH; break;
        // Example: area 400 x 300, image 200 x 200: scales 2 and 1.5, zoom 1.5, size 300 x 300,
        // centred at x offset 50.
        case kFitWhole: zoom = std::min(scaleW, scaleH); break;
        case kFitFill: zoom = std::max(scaleW, scaleH); break;
        default: break;
    }
    // Modes 1, 2, 3 and 8 leave zoom at 0, so the stored factors are kept.
    if (zoom > 0.0) fit.zoomX = fit.zoomY = zoom;

    int width = imageWidth;
    int height = imageHeight;
    switch (fit.mode) {
        case kFitStretch:
            width = areaWidth;
            height = areaHeight;
            break;
        case kFitOneToOne:
        case kFitTile:
            break;
        default:  // 1 and 4 to 7: the zoom factors
            width = static_cast<int>(imageWidth * fit.zoomX);
            height = static_cast<int>(imageHeight * fit.zoomY);
            break;
    }
    fit.offsetX = AlignOffset(fit.alignX, areaWidth, width);
    fit.offsetY = AlignOffset(fit.alignY, areaHeight, height);
    if (fit.mode == kFitTile) return {0, 0, areaWidth, areaHeight};
    return {fit.offsetX, fit.offsetY, fit.offsetX + width, fit.offsetY + height};
}

}  // namespace tickwell
