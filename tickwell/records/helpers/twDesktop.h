#pragma once
// The palette look-up, the selection of a list control, the file manager
// and the folder chooser.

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

// The index of the last selected item of a list control, -1 when none is
// selected. List: any list with GetItemCount() and IsSelected(item), such as
// a wxListCtrl.
template <typename List>
int GetSelectedItem(const List& list) {
    for (int item = static_cast<int>(list.GetItemCount()) - 1; item >= 0; --item) {
        if (list.IsSelected(item)) return item;
    }
    return -1;
}

// The folder the copy commands propose to copy from (the floppy drive of
// old): the user's home folder.
std::string CopySourceFolder();

// Shows the folder in the desktop's file manager without waiting for it; when
// no program opens it the user is told so, when the launcher says so.
void OpenExplorer(const std::string& folder);

// The folder the chooser opened in last.
extern std::string g_folderChooserStart;
// The folder chooser with the title, opening at startFolder: 1 and the chosen
// path in outPath, or 0 when the user cancelled.
int SelectFolder(const std::string& title, const std::string& startFolder, std::string& outPath);
