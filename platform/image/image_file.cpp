/*
 * Loads pictures from files and saves them by replacing the target. LoadImageFile maps the file
 * read-only and picks the BMP or PNG decoder by its first two bytes. All saves end in
 * WriteFileReplacingWith, where a ReplacementFile leaves the target untouched until Commit.
 * WriteFileReplacing and BMP saves pass through WriteStreamReplacing, which wraps the temporary
 * FILE in an ostream.
 */
#include "platform/image/image_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/replacement_file.h"
#include "platform/image/bmp.h"
#include "platform/image/cairo_image.h"

namespace platform::image {
namespace {

// Always returns false, so callers can return its result directly.
bool SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Replaces path with what write puts into a stream on a temporary file.
bool WriteStreamReplacing(const std::string& path, const std::function<void(std::ostream&)>& write,
                          std::string* error) {
    return WriteFileReplacingWith(
        path,
        [&](std::FILE* file) {
            __gnu_cxx::stdio_filebuf<char> buffer(file, std::ios::out | std::ios::binary);
            std::ostream out(&buffer);
            write(out);
            // Flushing pushes the stream's buffered bytes into the FILE before the lambda returns
            // and Commit runs. A failed stream makes the lambda return false, so the target is not
            // replaced.
            out.flush();
            return out ? true : SetError(error, "cannot write beside " + path + ": " + std::strerror(errno));
        },
        error);
}

}  // namespace

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
    // Mapped, not read: page images are megabytes, decoded once and dropped.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // Directories and other non-regular files are refused. The descriptor is closed on every early
    // return.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        SetError(error, "cannot open " + path);
        return std::nullopt;
    }
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    // A file of length zero is not mapped. The empty span then reaches DecodePng, which rejects it
    // as not a PNG file.
    void* mapped = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
    ::close(fd);
    if (size > 0 && mapped == MAP_FAILED) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(mapped), size);
    // Anything not starting with 'BM' goes to the PNG decoder, which supplies the error for other
    // content.
    std::optional<Image> image = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M' ? DecodeBmp(bytes, error)
                                                                                         : DecodePng(bytes, error);
    // Unmapped after decoding; the returned Image holds its own pixels.
    if (size > 0) ::munmap(mapped, size);
    return image;
}

bool SaveImageFile(const Image& image, const std::string& path, FileFormat format, std::string* error) {
    if (image.empty()) return SetError(error, "empty picture");
    if (format == FileFormat::Bmp)
        return WriteStreamReplacing(path, [&](std::ostream& out) { WriteBmp(image, out); }, error);
    const auto png = EncodePng(image);
    if (!png) return SetError(error, "cannot encode PNG");
    return WriteFileReplacing(path, *png, error);
}

bool WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteStreamReplacing(
        path,
        [&](std::ostream& out) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        },
        error);
}

bool WriteFileReplacingWith(const std::string& path, const std::function<bool(std::FILE* file)>& write,
                            std::string* error) {
    ReplacementFile temporary(path);  // removed unless committed, an exception too
    if (!temporary.file())
        return SetError(error, "cannot create a file beside " + path + ": " + temporary.error().message());
    // A writer that returns false supplies its own error text, as WriteStreamReplacing does. The
    // temporary file is removed without Commit.
    if (!write(temporary.file())) return false;
    if (!temporary.Commit()) return SetError(error, "cannot write " + path + ": " + temporary.error().message());
    return true;
}

}  // namespace platform::image
