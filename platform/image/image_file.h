#pragma once
// Pictures as files. Files are written to a temporary file in the target's
// folder and renamed over it, so a failed save never leaves a cut file.

#include <cstdint>
#include <optional>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "platform/image/image.h"

namespace platform::image {

enum class FileFormat { Bmp, Png };

// Reads a BMP or PNG file, recognised by its content, not its name.
std::optional<Image> LoadImageFile(const std::string& path, std::string* error = nullptr);

bool SaveImageFile(const Image& image, const std::string& path, FileFormat format,
                   std::string* error = nullptr);

// The whole-file replacement the savers use; also for callers that already
// hold encoded bytes (a chart rendered straight to PNG).
bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes,
                        std::string* error = nullptr);
// The same for a writer that writes the file itself: write fills the open
// temporary file (platform::ReplacementFile) and says whether it succeeded;
// path is replaced only then, and the temporary file never stays behind.
bool WriteFileReplacingWith(const std::string& path, const std::function<bool(std::FILE* file)>& write,
                            std::string* error = nullptr);

}  // namespace platform::image
