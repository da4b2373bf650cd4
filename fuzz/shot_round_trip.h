#pragma once
// The check that a shot file keeps what it holds: a loaded shot written again
// by the program's own writers, into memory, and loaded back, has the same
// header texts, type, directory codes, samples and plan.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/ostaBytes.h"

namespace fuzz {

// Room for the largest shot file: 40 channels of 64 KiB, the directory and a plan.
inline constexpr std::size_t kLargestShotFile = 38 + 40 * 65536 + 6 + 40 * 12 + 5516;

// A decoded channel: its code and its samples' bytes.
struct DecodedChannel {
    std::int16_t code = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const DecodedChannel&) const = default;
};

// A FILE* over a buffer of kLargestShotFile bytes that every input reuses;
// the shot's length is read from its plan offset once it is written.
class MemoryShotFile {
public:
    MemoryShotFile() : file_(fmemopen(Buffer(), kLargestShotFile, "w+b")) {
        if (!file_) Fail("cannot open a shot file in memory");
    }
    ~MemoryShotFile() {
        if (file_) std::fclose(file_);
    }
    MemoryShotFile(const MemoryShotFile&) = delete;
    MemoryShotFile& operator=(const MemoryShotFile&) = delete;

    std::FILE* get() const { return file_; }
    // The bytes of the shot written (header, channels, directory, plan of planSize).
    std::span<const std::uint8_t> Written(std::size_t planSize) {
        std::fclose(file_);
        file_ = nullptr;
        const std::size_t length = ReadU32(Buffer() + 8) + planSize;
        if (length > kLargestShotFile) Fail("a written shot passes its largest size");
        return {Buffer(), length};
    }

private:
    static std::uint8_t* Buffer() {
        static std::vector<std::uint8_t> buffer(kLargestShotFile);
        return buffer.data();
    }
    std::FILE* file_;
};

// The 8 characters of a header's date or time field that a file keeps.
inline bool SameHeaderText(const char* a, const char* b) { return std::strncmp(a, b, 8) == 0; }

}  // namespace fuzz
