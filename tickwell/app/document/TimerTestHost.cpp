/*
 * Decides from the display settings whether a report includes a graph page.
 */
#include "tickwell/app/document/TimerTestHost.h"

#include "tickwell/app/settings/DisplaySettings.h"

bool TimerTestHost::PrintGraphPage(int page) {
    // Out-of-range pages give false before the settings array is indexed.
    return page >= 0 && page < kPrintedGraphPages && g_displaySettings.PrintGraphPage[page] != 0;
}
