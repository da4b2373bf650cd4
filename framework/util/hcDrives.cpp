#include "framework/util/hcDrives.h"

#include <fstream>
#include <sstream>

#include "framework/util/hcPaths.h"

namespace {

// /proc/mounts writes blanks, tabs, newlines and backslashes as \ooo.
std::string DecodeMountField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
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
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

}  // namespace

std::vector<RemovableDrive> ParseRemovableDrives(std::string_view mountTable) {
    std::vector<RemovableDrive> drives;
    std::istringstream lines{std::string(mountTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint)) continue;
        std::string path = DecodeMountField(mountPoint);
        if (!IsBelow(path, "/media") && !IsBelow(path, "/run/media") && !IsBelow(path, "/mnt") && path != "/mnt")
            continue;
        drives.push_back({GetFileNameOfPath(path), path});
    }
    return drives;
}

std::vector<RemovableDrive> ListRemovableDrives() {
    std::ifstream mounts("/proc/mounts");
    std::stringstream table;
    table << mounts.rdbuf();
    return ParseRemovableDrives(table.str());
}
