#pragma once
// The drive list of the thumb-drive dialogs: drive letters have no meaning
// here, so it lists the mounted removable media (below /media and /run/media,
// where the desktop mounts them) and what is mounted at or below /mnt (where
// users mount media by hand).

#include <string>
#include <string_view>
#include <vector>

struct RemovableDrive {
    std::string label;      // the medium's name: the last part of its mount path
    std::string mountPath;  // where it is mounted, e.g. /media/user/THUMB
};

// Parses a mount table in the form of /proc/mounts (octal escapes such as
// \040 for a blank are decoded) and keeps the mounts below /media and
// /run/media and at or below /mnt, in the order of the table. Media mounted
// read-only are left out: the list is of media to write to.
std::vector<RemovableDrive> ParseRemovableDrives(std::string_view mountTable);

// The removable media mounted now.
std::vector<RemovableDrive> ListRemovableDrives();
