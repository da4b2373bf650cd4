/*
 * Clamps the usual first size to the work area, never below 1 by 1, and centres it; a 1024x700
 * area at (0,30) gives exactly that rectangle.
 */
#include "ostaline/app/shell/OstaWindowSize.h"

#include <algorithm>

ScreenRect FirstWindowRect(const ScreenRect& workArea) {
    ScreenRect window;
    window.width = std::max(1, std::min(kFirstWindowWidth, workArea.width));
    window.height = std::max(1, std::min(kFirstWindowHeight, workArea.height));
    window.x = workArea.x + std::max(0, (workArea.width - window.width) / 2);
    window.y = workArea.y + std::max(0, (workArea.height - window.height) / 2);
    return window;
}
