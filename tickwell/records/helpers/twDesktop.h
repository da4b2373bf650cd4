#pragma once
// The palette look-up, the file manager and the folder chooser.

#include <cstdint>
#include <string>

// The graph palette: RGB values (0x00BBGGRR) and the count of valid entries.
// Before start-up it holds the 16 fixed colours (count 16); the graph
// renderer's InitPalette fills entries 16-251 (count 252).
struct GraphPalette {
    std::uint32_t count;
    std::uint32_t colours[256];
};
extern GraphPalette g_palette;

// Entry index of g_palette; fallback for -1 (the custom colour) and for an
// index outside the table (plans are outside input).
std::uint32_t GetPaletteColor(int index, std::uint32_t fallback);

// Shows the folder in the desktop's file manager.
void OpenExplorer(const std::string& folder);

// The folder the chooser opened in last.
extern std::string g_folderChooserStart;
// The folder chooser with the title, opening at startFolder: 1 and the chosen
// path in outPath, or 0 when the user cancelled.
int SelectFolder(const std::string& title, const std::string& startFolder, std::string& outPath);
