#pragma once
// ostaDevice: Ostaline's driver for its instrument models. The framework's
// link with the model check (the identification must name a KR-3500,
// KR-3100, KR-5100 or a Chronatic timer), the compact-plan flag of the G3
// models, and the commands that list the instrument's memory ("DIR\r" tests,
// "TPD\r" plans) and move tests and plans: a test by the framed download
// ("%03d\r"), a plan from the instrument ("U%02d\r") and to it ("D%02d\r").
// Each command first makes sure an instrument answers (EnsureConnected).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/link/hcDevice.h"
#include "ostaline/records/record/DevicePlanRecord.h"

// The rows of a test or plan listing, line by line: "SHOT NUMBER" or "TEST
// PLAN NUMBER" starts a row, the listing's own keys (exact, case-sensitive)
// fill it, other lines are ignored, and an empty line ends the listing.
class DeviceListing {
public:
    explicit DeviceListing(bool plans) : plans_(plans) {}

    // One line (CR and LF are removed here); true when it ended the listing.
    bool AddLine(std::string line);
    // The rows stored so far; the row still being read is not among them.
    std::vector<DeviceDirEntry>& Rows() { return rows_; }

private:
    void StoreCurrent();

    bool plans_;
    std::vector<DeviceDirEntry> rows_;
    std::optional<DeviceDirEntry> current_;
};

class ostaDevice : public hcDevice {
public:
    // The plan buffer: the DevicePlanRecord last read, in a 332-byte area.
    static constexpr std::size_t kPlanBufferSize = 332;
    static constexpr int kPlanTimeoutMs = 5000;
    static constexpr std::uint32_t kUploadPauseMs = 200;

    // 1 when the identification names a supported model. Sets the
    // compact-plan flag for a G3 model and clears it for any other, so a
    // later instrument of another model does not inherit it.
    int IsCompatible(const std::string& identification) override;

    // "TPD\r" when plans is non-zero, else "DIR\r": 1 when the listing ended
    // with an empty line; the rows are in the link's record list. A listing
    // that breaks off before that line is told as failed (0).
    int GetRecordList(int plans);
    // Test n saved as a shot file at path.
    int DownloadTest(const std::string& path, int n);
    // Plan n saved as a .set file at path.
    int DownloadPlan(const std::string& path, int n);
    // The .set file at path stored in the instrument at position p: 1 when
    // the instrument took it and answered.
    int UploadPlan(const std::string& path, int p);

    // 1 while the connected instrument is a G3 model; copied into each
    // downloaded shot's plan (deviceSeriesShot).
    int GetCompactPlan() const { return compactPlan_; }
    const std::array<std::uint8_t, kPlanBufferSize>& PlanBuffer() const { return planBuffer_; }

private:
    // The instrument's short answer during a plan upload: up to capacity
    // bytes into answer (its first byte cleared first), the count in
    // bytesRead; false when the read itself failed.
    bool ReadUploadAnswer(std::uint8_t* answer, unsigned capacity, unsigned& bytesRead);

    std::array<std::uint8_t, kPlanBufferSize> planBuffer_{};
    int compactPlan_ = 0;
};
