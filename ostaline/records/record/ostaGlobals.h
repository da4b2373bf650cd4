#pragma once
// Ostaline's record of one shot and its test plan. Held by value (inside the
// test object, the application, the views and dialogs) and copied whole: every
// member is a value, so copies never share a buffer.
//
// The plan, unit and time methods are here; the shot file, the analysis, the
// download and the graph pages add further methods of the same record.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ostaline/records/record/DevicePlanRecord.h"
#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/ostaPrintableText.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/record/ostaGraphWork.h"

class hcDevice;
class ostaDevice;

static_assert(std::endian::native == std::endian::little, "records are read and written as they lie in memory");

inline constexpr std::size_t kFrameBufferSize = 84012;
inline constexpr std::size_t kChannelBufferSize = 80300;
inline constexpr int kSampleCap = 20000;         // samples of a channel
inline constexpr int kLowRateSampleCap = 10000;  // samples of a channel of a low-rate shot

struct ShotResults;
struct TravelResult;

class ostaGlobals {
public:
    // Graph state cleared, everything zero, then InitDefaults().
    ostaGlobals();

    void ClearGraphState();

    // The built-in default plan, then the default plan file over it
    // (GetDefaultPlanPath, or the path given). stateThreshold, every
    // wipeTravelChannel and passFailCheck never come from the file.
    void InitDefaults();
    void InitDefaults(const std::string& defaultPlanPath);

    // Sample period in ms from the plan's rateFlags and the shot's lowRate.
    static double SamplePeriod(const TestPlanRecord& plan, const ShotHeaderState& shot);
    double SamplePeriod() const { return SamplePeriod(plan, shot); }
    // Index i is at (i + 1) periods in a normal shot, at i periods in a low-rate shot.
    double IndexToTime(int index) const;
    // Whole periods in t (low 16 bits), less one, not below 0.
    static int TimeToIndex(double ms, double samplePeriod);
    int TimeToIndex(double ms) const { return TimeToIndex(ms, SamplePeriod()); }

    // Unit texts and factors from the plan's unitSystem.
    void SetUnits();
    // Converts the plan's distances and velocities from previousUnitSystem to
    // the system now in the plan's unitSystem (set it, and call SetUnits, first).
    void ConvertUnits(int previousUnitSystem);
    // strokeScale: manualStrokeValue over the measured stroke of the travel
    // channel in hand (its 16-bit samples) when the plan's manualStroke is
    // set, else 1.0 (also when the stroke measures 0).
    void ComputeStrokeScale();

    // The first directory row with the code: its index through index (when
    // given) and 1; else 0 and index untouched.
    int FindChannel(int code, int* index = nullptr) const;

    // .set files: the 5516-byte record (a shorter file leaves the rest zero),
    // or in devicePlanMode the 256-byte DevicePlanRecord.
    // The readers of a file read its head once and parse it from memory with
    // the entries that take its bytes.
    int LoadPlan(const std::string& path);
    int LoadPlan(std::span<const std::uint8_t> bytes);
    int SavePlan(const std::string& path);
    // A .set file of exactly 256 bytes is the instrument's own plan: its bytes
    // into devicePlan and 1; 0 for any other file.
    static int ReadDevicePlanFile(const std::string& path, DevicePlanRecord& devicePlan);
    static int ReadDevicePlan(std::span<const std::uint8_t> bytes, DevicePlanRecord& devicePlan);
    // The plan browser's row of a .set file: "name\tmanufacturer\tmodel\tcomment".
    static int GetPlanSummary(const std::string& path, std::string& row);
    static int GetPlanSummary(std::span<const std::uint8_t> bytes, const std::string& path, std::string& row);

    // ---- Doble test plans (ostaDoblePln.cpp, ostaDobleTdrx.cpp). Each starts
    // this record's plan from the default plan, fills in what the source holds
    // and writes the 5516-byte plan to setPath; 1 when the .set was written.
    // The binary .pln file.
    int ConvertDoblePlan(const std::string& plnPath, const std::string& setPath);
    // The XML .tdrx file; the plan is metric.
    int ConvertDobleXmlPlan(const std::string& tdrxPath, const std::string& setPath);
    // Both from the source file's content, read by the entries above; the
    // source's path names it in messages.
    int ConvertDoblePlan(std::span<const std::uint8_t> bytes, const std::string& plnPath, const std::string& setPath);
    int ConvertDobleXmlPlan(std::span<const std::uint8_t> bytes, const std::string& tdrxPath,
                            const std::string& setPath);

    // ---- Shot analysis: contacts, voltages and currents (ostaContactAnalysis.cpp,
    // ostaChannelMeasures.cpp), travel and velocity (ostaTravelAnalysis.cpp).
    // Channels are read one at a time into samples with LoadChannel; the
    // results land in the ShotResults given (ShotResults.h).

    // Clears results and fills its header fields from the shot and the plan.
    void InitResults(ShotResults& results) const;
    // The whole analysis of the open shot; results is cleared first. A channel
    // that cannot be read ends the run (LoadChannel reports it).
    void AnalyzeShot(ShotResults& results);
    // Searches the byte samples in hand for the first sample of a state that
    // holds for minRun samples (minRun scaled to the sample rate, with a floor
    // in ms at the slow rates), within the channel's own samples
    // (ScanCrossing): forward, the first sample from which the sample
    // qualifies (at or above level when above, else at or below it); backward,
    // the first sample after the last such run from which it no longer does.
    // A backward search from start 0 starts at the last sample. A crossing
    // that is no time (the first sample, a state held from the record's start,
    // a channel's end reached unchanged, 0.125 ms or earlier) reads as index
    // 0, time 0, still found.
    bool FindCrossing(int minRun, bool forward, int start, int level, bool above, int& index, double& time) const;
    // The same backward from the last sample for the state an operation
    // leaves; where the channel ends in that state, forward from `from` into
    // the state the operation leads to (ScanOperationFromEnd).
    bool FindOperationFromEnd(int minRun, int from, int level, bool above, int& index, double& time) const;
    // Its forward half alone (ScanOperationForward).
    bool FindOperationForward(int minRun, int from, int level, bool above, int& index, double& time) const;
    // The first three level changes of a voltage channel (40 equal samples),
    // ms; 0 where none.
    void FindTransitions(const std::uint8_t* data, int count, double times[3]) const;
    // The largest deviation from 128 (the last five samples left out) in amperes.
    static double PeakAmplitude(const std::uint8_t* data, int count);
    // The sum of the deviations from 128.
    static std::uint32_t SumCurrent(const std::uint8_t* data, int count);
    // Levels on the 12-bit scale (sample x 16) from a bisection over the
    // distribution of the samples; 4095 when none is found.
    static int FindThreshold(const std::uint8_t* data, int count, bool startsClosed);
    static int FindContactThreshold(const std::uint8_t* data, int count, bool startsClosed);
    // The start of the current-probe signal into results.probeIndex and probeTime.
    void FindProbeStart(const std::uint8_t* data, int count, ShotResults& results) const;
    // The contact edge of a shot whose header flags mark coded contacts.
    void FindContactEdge(const std::uint8_t* data, int count, const ShotResults& results, int& index,
                         double& time) const;
    // The travel channel that gives the contacts' wipe: the first travel slot
    // of the graph pages present in the shot, else the first travel channel.
    bool FindTravelChannel(int& code, int& index) const;
    // The shot's name as shown: "SHOT1.DAT" gives "SHOT1", any other
    // extension closes up ("SHOT1.BAK" gives "SHOT1BAK"); at most 259 characters.
    static std::string ShotDisplayName(const char* name);

    // Resets the six travel entries and analyses every travel channel in
    // directory order.
    void AnalyzeTravelChannels(ShotResults& results);
    // One travel channel (directory row index) into the next travel entry, or
    // for SLOW-C into results.slowClose.
    void AnalyzeTravel(ShotResults& results, int index);
    // The velocity between the two analysis points of travel into entry.velocity.
    void ComputeVelocity(const ShotResults& results, TravelResult& entry, const TravelAnalysis& travel,
                         const std::uint8_t* data, int count) const;
    // Time (ms) and distance (travel units) of an analysis point; ctTime is
    // the reference contact's time.
    void FindTravelPoint(bool firstPoint, const TravelResult& entry, const TravelPoint& point,
                         const std::uint8_t* data, int count, double ctTime, double& time, double& distance) const;
    // The short text of an analysis point ("CT", "25.00 Percent", "0.50 in." ...).
    void FormatTravelReference(const TravelPoint& point, bool firstPoint, std::string& text) const;

    // The compact device plan (ostaDevicePlan.cpp). ConvertDevicePlan sets
    // every plan field the device plan carries, the reference points whole
    // (an unknown code is kNoTravelPoint), so nothing of an earlier plan
    // survives in them. ConvertToDevicePlan converts a non-English plan to
    // English in place: hand it a copy.
    static void ConvertDevicePlan(const DevicePlanRecord& device, TestPlanRecord& plan, int withTexts);
    static void ConvertToDevicePlan(TestPlanRecord& plan, DevicePlanRecord& device);
    static void DecodeTravelReference(int metric, int secondPoint, std::uint8_t code, std::uint16_t word,
                                      TravelPoint& point);
    static void EncodeTravelReference(std::uint8_t& code, std::uint16_t& word, const TravelPoint& point,
                                      int firstPoint);

    // Shot files (.dat). The writers work at the file's current position, in
    // the order the download calls them: WriteShotHeader, WriteChannel for
    // each channel, WriteShotTrailer; each returns 0 when a write failed.
    // A missing date or time is taken from the computer's clock into the shot.
    int WriteShotHeader(std::FILE* file, const char* date = nullptr, const char* time = nullptr);
    // Codes the samples of the directory's last row (its code and offset set
    // by the caller, shot.sampleCount the bytes in samples) and appends them;
    // fills the row's length, minSample and maxSample. A travel channel of a
    // live download (mode 1 or 2) is first rescaled when the plan has a
    // rotary encoder. 0 also when the coded channel cannot be stored.
    int WriteChannel(std::FILE* file, int mode);
    // The directory and the plan, then D, 22 and P at offset 0.
    int WriteShotTrailer(std::FILE* file);
    // Header, directory and plan of a .dat file into the record, with the
    // shot's flags and units; refuses files that are not shot files and
    // incomplete or damaged ones, with a message naming the file.
    int LoadShotHeader(const std::string& shotPath);
    // The same from the file's whole content; shotPath names the file.
    int LoadShotHeader(std::span<const std::uint8_t> bytes, const std::string& shotPath);
    // Tells that the shot file cannot be opened, with the system's reason
    // (error, an errno value), and empties the directory; 0.
    int RefuseUnreadableShot(const std::string& shotPath, int error);
    // Reads and decodes directory row index of the shot's file (shot.FilePath()),
    // or of shotBytes while they are set, into dest (kChannelBufferSize
    // bytes); sets shot.sampleCount.
    int LoadChannel(int index, std::uint8_t* dest);
    // Rewrites the plan inside a shot file (a .dat, or in devicePlanMode an
    // instrument-native file, which gets the plan appended and marked "OSTA").
    // The file is replaced whole, so a failure leaves it as it was.
    int UpdatePlanInShot(const std::string& shotPath);
    // Merges 2 to 4 shot files of the same type into "Merge - <first name>"
    // beside the first; the merged path on success. A failed merge leaves no
    // file. A merged name that is one of the shots merged is refused; when
    // mayWrite is given, the merge goes on only once it agrees to the merged
    // path (it asks before a file there is replaced).
    int MergeShots(const std::vector<std::string>& shotPaths, std::string& mergedPath,
                   const std::function<bool(const std::string&)>& mayWrite = nullptr);

    // The framed shot download (ShotDownload.cpp). Mode 0 fetches stored test
    // n ("%03d\r"), mode 1 takes the shot that follows an operation (the
    // first byte of its first frame already read), mode 2 a shot sent again.
    // The file at path is replaced only by a complete shot: 1 then, else 0
    // after a message, the file as it was.
    int DownloadShot(int n, const std::string& path, int mode, ostaDevice& device);
    // One frame from the link into frameBuffer, acknowledged by the caller:
    // 1 for a good frame; 0 for a failed read or a refused frame (counted in
    // the shot's download counters).
    int ReceiveFrame(hcDevice& device);
    // The header frame's payload into the shot and (in mode 0 its texts too)
    // the plan; 0 when it is too short to be a header.
    int ParseHeaderFrame(std::span<const std::uint8_t> header, int mode);

    // Samples a channel may hold in this shot.
    int SampleCap() const { return shot.lowRate ? kLowRateSampleCap : kSampleCap; }

    GraphWork graphWork;
    TestPlanRecord plan{};
    ShotHeaderState shot{};
    std::array<std::uint8_t, kFrameBufferSize> frameBuffer{};   // download receive buffer
    std::array<std::uint8_t, kChannelBufferSize> codedChannel{}; // one channel as stored in the file
    std::array<std::uint8_t, kChannelBufferSize> samples{};      // the channel in hand, 8- or 16-bit
    std::uint32_t frameStartConsumed = 0;
    const char* distanceUnitText = "";
    const char* velocityUnitText = "";
    double countsPerUnit = 0.0;   // transducer counts per stored distance unit
    double velocityScale = 0.0;   // stored distance units per velocity unit
    double strokeScale = 0.0;     // manual stroke factor, valid after ComputeStrokeScale
    double displayFactor = 0.0;   // stored distance to shown distance
    char operateText[32] = {};
    std::string path;             // the file the record was loaded from
    std::uint32_t devicePlanMode = 0;  // plans are 256-byte device plans; channels are instrument frames
    // The shot file's whole content while a load from memory runs (set by
    // ShotBytesInUse only): LoadChannel reads from it instead of the file.
    std::optional<std::span<const std::uint8_t>> shotBytes;
};

// While it lives, the record reads its channels from the shot file's bytes.
class ShotBytesInUse {
public:
    ShotBytesInUse(ostaGlobals& record, std::span<const std::uint8_t> bytes)
        : record_(record), previous_(record.shotBytes) {
        record.shotBytes = bytes;
    }
    ~ShotBytesInUse() { record_.shotBytes = previous_; }
    ShotBytesInUse(const ShotBytesInUse&) = delete;
    ShotBytesInUse& operator=(const ShotBytesInUse&) = delete;

private:
    ostaGlobals& record_;
    std::optional<std::span<const std::uint8_t>> previous_;
};

// 16-bit samples lie little-endian in the byte buffers.
inline std::uint16_t GetSample16(const std::uint8_t* buffer, std::size_t index) {
    return ReadU16(buffer + 2 * index);
}
inline void SetSample16(std::uint8_t* buffer, std::size_t index, std::uint16_t value) {
    WriteU16(buffer + 2 * index, value);
}

// The plan's manual stroke factor over a travel trace of count 16-bit
// samples: manualStrokeValue over the stroke the trace measures (first to
// last sample, in counts over countsPerUnit) when the plan's manual stroke
// is on (TestPlanRecord::ManualStrokeOn in the plan's unit); else 1.0, also
// when either of them is 0.
double ManualStrokeScale(const TestPlanRecord& plan, std::span<const std::uint8_t> trace, std::int32_t count,
                         double countsPerUnit);
