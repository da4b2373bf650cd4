#pragma once
// A pseudo-terminal pair standing in for a serial cable: the program under
// test opens the slave by its path like any serial device; the test or the
// instrument simulator talks through the master.

#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

    // Writes bytes towards the program's side; false on failure.
    bool Write(std::string_view bytes);
    // Reads what the program sent until count bytes came or timeoutMs passed.
    std::string Read(std::size_t count, std::uint32_t timeoutMs);
    // Bytes sent towards the program that it has not read yet.
    int BytesNotYetTaken() const;
    // Cuts the cable: closes the master, so the program's side sees a hang-up.
    void Cut();

private:
    int master_ = -1;
    int slaveKeep_ = -1;  // held open so the pair survives the program's close
    std::string slavePath_;
};

}  // namespace testsupport
