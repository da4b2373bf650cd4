// download_probe DEVICE SHOTS FOLDER: downloads the stored shots 1 to SHOTS
// from a timer on the serial device DEVICE into FOLDER, as Tickwell's
// retrieval does (one framed download a shot), and prints the wall time and
// the processor time (user and system) of the downloads in ms:
//
//     shots 30 failed 0 wall_ms 21034.2 cpu_ms 95.1 cpu_percent 0.45
//
// Events are those of the scripted user interface, so a pump costs less
// than the program's.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/link/simulated_link.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/protocol/twShotDownload.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: download_probe DEVICE SHOTS FOLDER\n");
        return 2;
    }
    const int shots = std::atoi(argv[2]);
    platform::ScopedScriptedUi ui;
    testsupport::TitledApp app;
    g_systemConfig.usbEnabled = 0;
    g_serialPort.SetDevicePath(argv[1]);
    std::snprintf(g_shotFolder, sizeof g_shotFolder, "%s", argv[3]);
    if (!CommInit()) {
        std::fprintf(stderr, "download_probe: cannot open %s\n", argv[1]);
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuMs();
    int failed = 0;
    for (int n = 1; n <= shots; ++n) {
        const std::string name = "SHOT" + std::to_string(n) + ".DAT";
        if (!DownloadShot(n, name.c_str(), 0)) ++failed;
    }
    const double cpu = CpuMs() - cpuStart;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    CommClose();
    std::printf("shots %d failed %d wall_ms %.1f cpu_ms %.1f cpu_percent %.2f\n", shots, failed, wall, cpu,
                100.0 * cpu / wall);
    return failed == 0 ? 0 : 1;
}
