/*
 * Builds the list of writable removable media from the kernel's mount table. Each line is split
 * into fields and its mount point is unescaped. Only mounts below /media or /run/media, or at or
 * below /mnt, that are not read-only are kept, each labelled with the last part of its path.
 */
#include "framework/util/hcDrives.h"

#include <fstream>
#include <sstream>

#include "framework/util/hcPaths.h"

namespace {

// /proc/mounts writes blanks, tabs, newlines and backslashes as \ooo.
std::string DecodeMountField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs three octal digits after the backslash, and any other run is copied byte
        // by byte. For example, "\040" gives 4*8 = 32, a blank, so "MY\040DISK" becomes "MY DISK".
        if (field[i] == '\\' && i + 3 < field.size()) {
            auto octal = [](char c) { return c >= '0' && c <= '7'; };
            if (octal(field[i + 1]) && octal(field[i + 2]) && octal(field[i + 3])) {
                out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool IsBelow(std::string_view path, std::string_view folder) {
    // The character after the folder must be '/', so "/mediaX" is not below "/media", and a folder
    // is not below itself.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

// Whether a mount's options (the table's fourth field) hold "ro".
bool IsReadOnlyMount(const std::string& options) {
    std::istringstream list(options);
    for (std::string option; std::getline(list, option, ',');)
        if (option == "ro") return true;
    return false;
}

}  // namespace

std::vector<RemovableDrive> ParseRemovableDrives(std::string_view mountTable) {
    std::vector<RemovableDrive> drives;
    std::istringstream lines{std::string(mountTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type, options;
        // Lines with fewer than two fields are skipped. A missing type or options field leaves
        // options empty, which counts as writable.
        if (!(fields >> device >> mountPoint)) continue;
        fields >> type >> options;
        std::string path = DecodeMountField(mountPoint);
        if (!IsBelow(path, "/media") && !IsBelow(path, "/run/media") && !IsBelow(path, "/mnt") && path != "/mnt")
            continue;
        // Plans are written to the medium: one mounted read-only cannot take them.
        if (IsReadOnlyMount(options)) continue;
        drives.push_back({GetFileNameOfPath(path), path});
    }
    return drives;
}

std::vector<RemovableDrive> ListRemovableDrives() {
    // A table that cannot be read yields an empty text and so no drives.
    std::ifstream mounts("/proc/mounts");
    std::stringstream table;
    table << mounts.rdbuf();
    return ParseRemovableDrives(table.str());
}
