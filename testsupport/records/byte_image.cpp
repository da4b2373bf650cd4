/*
 * Stores values into a std::string image in little-endian order, building wider writes from
 * narrower ones and reading them back the same way. U32 is two U16 writes and F64 is two U32
 * writes of the double's bit pattern. Every writer goes through Put, so writing past the end grows
 * the image. Readers use at(), which throws std::out_of_range past the end instead of growing.
 */
#include "testsupport/records/byte_image.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace testsupport {

void ByteImage::Put(std::size_t offset, const void* data, std::size_t size) {
    // Growth is zero-filled, so a gap also reads as zero. For example, U32 at offset 20 of a
    // 10-byte image resizes it to 24 and leaves bytes 10-19 zero.
    if (offset + size > bytes_.size()) bytes_.resize(offset + size, '\0');
    std::memcpy(bytes_.data() + offset, data, size);
}

ByteImage& ByteImage::U8(std::size_t offset, std::uint8_t value) {
    Put(offset, &value, 1);
    return *this;
}

ByteImage& ByteImage::U16(std::size_t offset, std::uint16_t value) {
    const unsigned char le[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    Put(offset, le, 2);
    return *this;
}

ByteImage& ByteImage::U32(std::size_t offset, std::uint32_t value) {
    U16(offset, static_cast<std::uint16_t>(value));
    return U16(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

ByteImage& ByteImage::F64(std::size_t offset, double value) {
    std::uint64_t bits;
    // memcpy takes the double's bit pattern without aliasing the types. The low word goes at
    // offset and the high word at offset+4, so 1.0 puts bytes F0 3F at offset+6 and offset+7.
    std::memcpy(&bits, &value, 8);
    U32(offset, static_cast<std::uint32_t>(bits));
    return U32(offset + 4, static_cast<std::uint32_t>(bits >> 32));
}

ByteImage& ByteImage::Text(std::size_t offset, std::string_view text, std::size_t width) {
    // The field starts all zero, so a short text is zero-padded. A text of width or more
    // characters is cut and carries no terminating zero.
    std::string field(width, '\0');
    std::copy_n(text.begin(), std::min(text.size(), width), field.begin());
    Put(offset, field.data(), width);
    return *this;
}

ByteImage& ByteImage::Bytes(std::size_t offset, std::string_view bytes) {
    Put(offset, bytes.data(), bytes.size());
    return *this;
}

std::uint16_t ByteImage::GetU16(std::size_t offset) const {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_.at(offset)) |
                                      static_cast<unsigned char>(bytes_.at(offset + 1)) << 8);
}

std::uint32_t ByteImage::GetU32(std::size_t offset) const {
    return GetU16(offset) | static_cast<std::uint32_t>(GetU16(offset + 2)) << 16;
}

double ByteImage::GetF64(std::size_t offset) const {
    const std::uint64_t bits = GetU32(offset) | static_cast<std::uint64_t>(GetU32(offset + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

std::string ByteImage::WriteFile(const std::string& path, std::size_t count) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A count beyond the image's size is capped, so npos writes every byte. The throw covers both
    // a file that failed to open and a failed write.
    out.write(bytes_.data(), static_cast<std::streamsize>(std::min(count, bytes_.size())));
    if (!out) throw std::runtime_error("cannot write fixture " + path);
    return path;
}

}  // namespace testsupport
