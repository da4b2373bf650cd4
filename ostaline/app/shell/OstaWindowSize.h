#pragma once
// Where the main window first opens: at its usual size, made smaller where
// the screen's work area (the screen without its panels) is smaller, and
// centred in that area, so that all of it shows on a small screen.

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The main window's usual first size.
inline constexpr int kFirstWindowWidth = 1180;
inline constexpr int kFirstWindowHeight = 800;

// The first window's place in the work area of the screen it opens on.
ScreenRect FirstWindowRect(const ScreenRect& workArea);
