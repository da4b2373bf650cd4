// A shot through each of Ostaline's graph pages: the shot opened by the test
// object, the page built off screen into a chart as the report's page
// pictures are made, laid out and drawn into a picture (the long traces
// stroked on helper threads), and built on screen with its cursor read-out
// taken across the time axis. Checks: the layout's plot, areas and axes are
// finite rectangles inside the picture or screen; every point of every
// trace's pixel polyline is finite and inside its axis's area; no read-out cell
// shows "nan" or "inf".

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_graph_page_checks.h"
#include "ostaline/records/reports/ostaTest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string path = fuzz::WriteScratch("SHOT.DAT", data, size);
    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (!test.Load(path)) return 0;
    fuzz::CheckOstaGraphPages(test, "SHOT.DAT");
    return 0;
}
