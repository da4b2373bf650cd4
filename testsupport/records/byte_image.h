#pragma once
// A block of bytes written field by field at given offsets, little-endian.
// The fixture builders use it so that fixtures follow the documented byte
// layouts and not the structs of the code under test.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

class ByteImage {
public:
    explicit ByteImage(std::size_t size = 0) : bytes_(size, '\0') {}

    ByteImage& U8(std::size_t offset, std::uint8_t value);
    ByteImage& U16(std::size_t offset, std::uint16_t value);
    ByteImage& U32(std::size_t offset, std::uint32_t value);
    ByteImage& F64(std::size_t offset, double value);
    // The text's bytes at offset, cut to width, the rest of the field zero.
    ByteImage& Text(std::size_t offset, std::string_view text, std::size_t width);
    // Raw bytes at offset (the image grows when they pass its end).
    ByteImage& Bytes(std::size_t offset, std::string_view bytes);

    std::uint16_t GetU16(std::size_t offset) const;
    std::uint32_t GetU32(std::size_t offset) const;
    double GetF64(std::size_t offset) const;

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    // Writes the first count bytes (all when count is npos) to a file; the path.
    std::string WriteFile(const std::string& path, std::size_t count = std::string::npos) const;

private:
    void Put(std::size_t offset, const void* data, std::size_t size);
    std::string bytes_;
};

}  // namespace testsupport
