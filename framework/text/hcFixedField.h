#pragma once
// Reads the instrument's fixed 20-byte text fields out of a raw record in memory.

#include <cstddef>
#include <cstdint>
#include <string>

class hcFixedFieldReader {
public:
    static constexpr std::size_t kFieldWidth = 20;

    hcFixedFieldReader(const std::uint8_t* bytes, std::size_t count) : bytes_(bytes), count_(count) {}

    // The 20 bytes at offset, up to the first NUL, without trailing spaces.
    // A field that runs past the record is read up to the record's end.
    void GetFixedField(std::size_t offset, std::string& out) const;

private:
    const std::uint8_t* bytes_;
    std::size_t count_;
};
