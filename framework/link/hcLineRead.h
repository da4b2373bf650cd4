#pragma once
// The line read that both instrument ports share: bytes one at a time until a
// CR. A NUL byte is stored as a blank, the CR is not stored, the text is
// NUL-terminated. A line that fills capacity - 1 bytes without CR fails (the
// text read so far stays, terminated); with a capacity of 1 only the empty
// line fits. After the CR, dropNext() reads and drops the byte that follows
// it (the LF), whatever its outcome.

#include <cstdint>

// readByte(byte) -> bool reads one byte; dropNext() reads one and drops it.
template <typename ReadByte, typename DropNext>
int ReadCrLine(char* buffer, int capacity, ReadByte readByte, DropNext dropNext) {
    if (capacity < 1) return 0;
    int stored = 0;
    for (;;) {
        std::uint8_t byte = 0;
        // A byte read with no room left for it and the terminator fails unstored.
        if (!readByte(byte) || (byte != '\r' && stored >= capacity - 1)) {
            buffer[stored] = '\0';
            return 0;
        }
        if (byte == '\r') break;
        buffer[stored++] = byte == 0 ? ' ' : static_cast<char>(byte);
        if (stored >= capacity - 1) {
            buffer[stored] = '\0';
            return 0;
        }
    }
    buffer[stored] = '\0';
    dropNext();
    return 1;
}
