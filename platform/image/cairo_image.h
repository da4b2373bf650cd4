#pragma once
// Moving pictures between Image and cairo image surfaces, and PNG coding
// (cairo carries the PNG codec).

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace platform::image {

// A copy of a cairo image surface (any of its RGB formats); alpha is
// flattened onto white. Empty when the surface is not a usable image surface.
Image FromCairoSurface(cairo_surface_t* surface);
// The same turned a quarter clockwise (as Rotate90Clockwise of the copy, in one pass).
Image FromCairoSurfaceTurned(cairo_surface_t* surface);

// A new RGB24 surface holding the picture; the caller destroys it.
cairo_surface_t* ToCairoSurface(const Image& image);

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image);
// The PNG bytes of a surface as it stands (alpha kept).
std::optional<std::vector<std::uint8_t>> EncodePng(cairo_surface_t* surface);

}  // namespace platform::image
