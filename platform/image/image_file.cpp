#include "platform/image/image_file.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/image/bmp.h"
#include "platform/image/cairo_image.h"

namespace platform::image {
namespace {

bool SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        SetError(error, "cannot open " + path);
        return std::nullopt;
    }
    // Read whole in one go: page images are megabytes.
    const std::streamoff size = in.tellg();
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, error);
    return DecodePng(bytes, error);
}

bool SaveImageFile(const Image& image, const std::string& path, FileFormat format, std::string* error) {
    if (image.empty()) return SetError(error, "empty picture");
    if (format == FileFormat::Bmp) return WriteFileReplacing(path, EncodeBmp(image), error);
    const auto png = EncodePng(image);
    if (!png) return SetError(error, "cannot encode PNG");
    return WriteFileReplacing(path, *png, error);
}

bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return SetError(error, "cannot create " + temp);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return SetError(error, "cannot write " + temp);
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return SetError(error, "cannot replace " + path);
    }
    return true;
}

}  // namespace platform::image
