/*
 * Reads and checks a shot file's header and channel directory, and writes the directory and plan
 * at the end of a file. The header holds the directory offset at 0, the plan offset at 8 and the
 * identifier at 12. The directory is three 16-bit words (shot type, resistor flag, row count)
 * followed by its rows, and the plan comes after it.
 */
#include "ostaline/records/ostaShotLayout.h"

#include <cstring>

#include "framework/util/hcMessages.h"
#include "ostaline/records/ostaBytes.h"

ShotLayoutResult ReadShotLayout(std::FILE* file, ShotFileLayout& layout) {
    layout = ShotFileLayout{};
    layout.fileSize = FileLength(file);
    // A negative size or a failed seek counts as damage.
    if (layout.fileSize < 0 || std::fseek(file, 0, SEEK_SET) != 0) return ShotLayoutResult::Damaged;
    const std::size_t headerBytes = std::fread(layout.header, 1, sizeof layout.header, file);
    // Too few bytes to hold the identifier means the file is not a shot file. A valid identifier
    // with a short header means the file is damaged.
    if (headerBytes < 14) return ShotLayoutResult::NotShotFile;
    layout.identifier = ReadU16(layout.header + 12);
    if (layout.identifier != kShotIdentifier && layout.identifier != kOldShotIdentifier) {
        return ShotLayoutResult::NotShotFile;
    }
    if (headerBytes < sizeof layout.header) return ShotLayoutResult::Damaged;

    layout.directoryOffset = ReadU32(layout.header);
    layout.planOffset = ReadU32(layout.header + 8);
    const long size = layout.fileSize;
    // Both offsets must lie past the header and inside the file, and the directory's three head
    // words must fit.
    if (layout.directoryOffset < kShotHeaderSize || layout.directoryOffset + kDirectoryHeadSize > size ||
        layout.planOffset < kShotHeaderSize || layout.planOffset > size) {
        return ShotLayoutResult::Damaged;
    }
    std::uint8_t head[kDirectoryHeadSize];
    if (!ReadAt(file, layout.directoryOffset, head, sizeof head)) return ShotLayoutResult::Damaged;
    layout.shotType = ReadU16(head);
    layout.resistorFlag = ReadU16(head + 2);
    layout.channelCount = ReadU16(head + 4);
    if (layout.channelCount > kMaxShotChannels || layout.DirectoryEnd() > size ||
        layout.planOffset < layout.DirectoryEnd()) {
        return ShotLayoutResult::Damaged;
    }
    // Rows are read from the current position, which follows the directory head.
    if (std::fread(layout.channels, sizeof(ChannelEntry), layout.channelCount, file) != layout.channelCount) {
        return ShotLayoutResult::Damaged;
    }
    for (int row = 0; row < layout.channelCount; ++row) {
        const ChannelEntry entry = layout.channels[row];
        // The sum is widened to long long so that offset plus length cannot wrap.
        if (static_cast<long long>(entry.offset) + entry.length > size) return ShotLayoutResult::Damaged;
    }
    return ShotLayoutResult::Ok;
}

bool WriteShotTrailerAt(std::FILE* file, std::uint16_t shotType, std::uint16_t resistorFlag,
                        const ChannelEntry* rows, std::uint16_t rowCount, const TestPlanRecord& plan) {
    // The directory goes at the current position, which should be the end of the sample data. The
    // plan follows it, and the header words at 0 are rewritten last with the offsets taken as each
    // part began.
    const long directoryOffset = std::ftell(file);
    bool written = directoryOffset >= 0 && PutU16(file, shotType) && PutU16(file, resistorFlag) &&
                   PutU16(file, rowCount) && std::fwrite(rows, sizeof(ChannelEntry), rowCount, file) == rowCount;
    // Taken even after a failed write, but the && below then ignores it.
    const long planOffset = std::ftell(file);
    return written && planOffset >= 0 && std::fwrite(&plan, sizeof plan, 1, file) == 1 &&
           std::fseek(file, 0, SEEK_SET) == 0 && PutU32(file, static_cast<std::uint32_t>(directoryOffset)) &&
           PutU32(file, 22) && PutU32(file, static_cast<std::uint32_t>(planOffset));
}

void ShowDamagedShot(const std::string& path) { ShowWarning("Shot file %s is incomplete or damaged", path.c_str()); }
