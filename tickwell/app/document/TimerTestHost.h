#pragma once
// What Tickwell's test object asks of the program when it writes its
// reports: which graph pages go into a report (the display settings'
// "PrintGraphPage1" .. "PrintGraphPage6") and the results view that draws
// each page image.

#include <functional>

#include "ostaline/records/reports/ostaTestHost.h"

class TimerTestHost : public ostaTestHost {
public:
    // Page 0-5.
    bool PrintGraphPage(int page) override;
    // The results view's page writer, through the lookup the GUI installs.
    ostaGraphPageWriter* GraphPageWriter(hcView* view) override {
        return graphPageWriterOf ? graphPageWriterOf(view) : nullptr;
    }

    std::function<ostaGraphPageWriter*(hcView*)> graphPageWriterOf;
};
