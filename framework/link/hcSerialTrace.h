#pragma once
// The serial trace: a plain-text record of every byte sent and received, for
// diagnosing an instrument link. It is opt-in: it is written only when the
// trace folder exists (the user creates it), to serial.txt inside it, started
// anew at every port open. "+++" stands on its own line at each change of
// direction; every send starts with "SEND:"; bytes are written as they are.
// Each exchange reaches the file at once, so the trace holds everything up to
// a hang or a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The trace folder: <cache folder>/Halcyra-inc/trace, where the cache folder is
// $XDG_CACHE_HOME when that is an absolute path, else ~/.cache. Empty when
// neither can be found.
std::string DefaultSerialTraceFolder();

class hcSerialTrace {
public:
    hcSerialTrace() = default;
    ~hcSerialTrace() { Close(); }
    hcSerialTrace(const hcSerialTrace&) = delete;
    hcSerialTrace& operator=(const hcSerialTrace&) = delete;

    // Starts serial.txt anew in the folder. When the folder is missing, is a
    // symbolic link, or the file cannot be created (or is a symbolic link),
    // tracing stays off and nothing is reported.
    void Open(const std::string& folder);
    void Close();
    bool IsOn() const { return file_ != nullptr; }

    void Sent(const std::uint8_t* data, std::size_t count);
    void Received(const std::uint8_t* data, std::size_t count);

private:
    enum Direction { kNone = 0, kReceived = 1, kSent = 2 };
    void Turn(Direction direction);

    std::FILE* file_ = nullptr;
    // Kept across Close and Open, so a new file starts without "+++" when the
    // direction does not change.
    Direction direction_ = kNone;
};
