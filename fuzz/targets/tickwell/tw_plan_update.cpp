// Tickwell's update of the plan inside a user's shot file, as saving a shot
// or a document's plan does: the input is the shot file, then after "#NEXT#"
// the plan to write (a plan file's bytes; without it, the shot's own plan
// with another model); the first byte gives the resistor flag. Checks: an
// update reported done leaves a shot that opens with the same date, time,
// type and channels, and the plan and resistor flag written; a refused one
// leaves the file as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/shot_round_trip.h"
#include "fuzz/tw_fuzz_support.h"
#include "ostaline/records/record/ostaBytes.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    g_testPlan = TestPlanRecord{};
    if (size < 1) return 0;
    const std::uint16_t resistorFlag = data[0] & 1;
    fuzz::AnswerChunks parts(data + 1, size - 1);
    const std::string_view shot = parts.Next();
    const bool planGiven = !parts.UsedUp();
    const std::string_view plan = parts.Next();

    const std::string path =
        fuzz::WriteScratch("USER.DAT", reinterpret_cast<const std::uint8_t*>(shot.data()), shot.size());
    bool opens = false;
    const fuzz::ShotChannels channels = fuzz::ReadTickwellChannels(path, opens);
    if (!opens) return 0;
    const ShotHeaderState loaded = g_shotState;

    if (planGiven) {
        g_testPlan = TestPlanRecord{};
        std::memcpy(&g_testPlan, plan.data(), std::min(plan.size(), kTickwellPlanSize));
    } else {
        std::strcpy(g_testPlan.model, "Updated");
    }
    g_shotState.resistorFlag = resistorFlag;
    const TestPlanRecord written = g_testPlan;
    const std::optional<std::vector<std::uint8_t>> before = ReadFileBytes(path);

    if (!UpdatePlanInShot(path)) {
        if (ReadFileBytes(path) != before) fuzz::Fail("a refused plan update changed the file");
        return 0;
    }
    g_testPlan = TestPlanRecord{};
    if (fuzz::ReadTickwellChannels(path, opens) != channels || !opens)
        fuzz::Fail("a shot with its plan updated has other channels");
    if (!fuzz::SameHeaderText(g_shotState.date, loaded.date) || !fuzz::SameHeaderText(g_shotState.time, loaded.time) ||
        g_shotState.shotType != loaded.shotType || g_shotState.resistorFlag != resistorFlag)
        fuzz::Fail("a shot with its plan updated has another header");
    if (std::memcmp(&g_testPlan, &written, kTickwellPlanSize) != 0)
        fuzz::Fail("a shot's plan reloads otherwise than written");
    return 0;
}
