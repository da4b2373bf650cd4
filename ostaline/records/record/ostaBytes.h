#pragma once
// Little-endian numbers in byte buffers and files.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline std::uint16_t ReadU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
inline std::uint32_t ReadU32(const std::uint8_t* at) {
    return ReadU16(at) | static_cast<std::uint32_t>(ReadU16(at + 2)) << 16;
}
inline void WriteU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void WriteU32(std::uint8_t* at, std::uint32_t value) {
    WriteU16(at, static_cast<std::uint16_t>(value));
    WriteU16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

// One buffered file, closed when it goes out of scope.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

inline FilePtr OpenFile(const std::string& path, const char* mode) { return FilePtr(std::fopen(path.c_str(), mode)); }

inline bool PutU16(std::FILE* file, std::uint16_t value) {
    std::uint8_t bytes[2];
    WriteU16(bytes, value);
    return std::fwrite(bytes, 1, 2, file) == 2;
}
inline bool PutU32(std::FILE* file, std::uint32_t value) {
    std::uint8_t bytes[4];
    WriteU32(bytes, value);
    return std::fwrite(bytes, 1, 4, file) == 4;
}
// Reads exactly size bytes at offset; false on a short read.
inline bool ReadAt(std::FILE* file, long offset, void* out, std::size_t size) {
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}
// The file's length; -1 when it cannot be taken.
inline long FileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

// The file's bytes from its current position to its end, at most limit of
// them; nullopt when a read fails.
inline std::optional<std::vector<std::uint8_t>> ReadFileBytes(std::FILE* file,
                                                              std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[16384];
    while (bytes.size() < limit) {
        const std::size_t got = std::fread(block, 1, std::min(sizeof block, limit - bytes.size()), file);
        bytes.insert(bytes.end(), block, block + got);
        if (got == 0 || std::ferror(file)) break;
    }
    if (std::ferror(file)) return std::nullopt;
    return bytes;
}
// The whole file (or its first limit bytes); nullopt when it cannot be opened or read.
inline std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                              std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    const FilePtr file = OpenFile(path, "rb");
    if (!file) return std::nullopt;
    return ReadFileBytes(file.get(), limit);
}
