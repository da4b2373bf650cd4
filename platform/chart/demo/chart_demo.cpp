// Writes the demonstration page as PNG (1280 x 1024) and as a one-page PDF,
// and the largest page as PNG, into the folder given (default: the current
// one). Run it to look at what the chart engine draws.

#include <cstdio>
#include <string>

#include "platform/chart/chart_output.h"
#include "platform/chart/demo/sample_pages.h"

int main(int argc, char** argv) {
    using namespace platform::chart;
    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    std::string error;
    ImageFileRequest png;
    bool ok = SaveChartImage(samples::DemoPage(), folder + "chart_demo.png", png, &error) &&
              SaveChartPdf(samples::DemoPage(), folder + "chart_demo.pdf", 842, 595, {}, &error) &&
              SaveChartImage(samples::LargestPage(), folder + "chart_largest.png", png, &error);
    if (!ok) {
        std::fprintf(stderr, "chart_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %schart_demo.png, %schart_demo.pdf, %schart_largest.png\n", folder.c_str(), folder.c_str(),
                folder.c_str());
    return 0;
}
