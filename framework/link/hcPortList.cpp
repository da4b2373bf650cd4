/*
 * Gathers the serial ports a user can choose: the system's devices first, then pseudo-terminals
 * that other processes announce in a folder. An announcement is a file named by its process id;
 * hcPortAnnouncement writes one for this process and removes it when destroyed. ListAnnouncedPorts
 * keeps only the files whose process still lives and whose first line names a character device.
 */
#include "framework/link/hcPortList.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/util/hcPaths.h"
#include "framework/util/hcUserFolders.h"
#include "platform/serial/serial_port.h"

namespace {

constexpr char kAnnouncementExtension[] = ".port";

// The process id of an announcement's file name; 0 when it is none.
long AnnouncingProcess(const std::string& fileName) {
    if (!fileName.ends_with(kAnnouncementExtension)) return 0;
    // The size of the extension array counts its NUL, hence the minus one: "1234.port" leaves
    // "1234".
    const std::string digits = fileName.substr(0, fileName.size() - (sizeof kAnnouncementExtension - 1));
    // Names like ".port" or "a1.port" give 0. At most nine digits keeps the number within the
    // range of long and pid_t.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 9)
        return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}

// Signal 0 only checks that the process exists; EPERM means it exists but belongs to another user.
bool ProcessLives(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

bool IsCharacterDevice(const std::string& path) {
    struct stat info {};
    // Only an absolute path counts; stat follows links, so a link to a device counts too.
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

std::string AnnouncedPortsFolder() {
    const std::string runtime = UserFolder(hcUserFolderKind::Runtime);
    return runtime.empty() ? std::string() : JoinPath(runtime, "ports");
}

std::vector<std::string> ListAnnouncedPorts(const std::string& folder) {
    std::vector<std::string> paths;
    if (folder.empty()) return paths;
    std::error_code error;
    // The error-code form turns a missing or unreadable folder into an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code kindError;
        // is_regular_file follows links, so links are skipped separately.
        if (!entry.is_regular_file(kindError) || entry.is_symlink(kindError)) continue;
        if (!ProcessLives(AnnouncingProcess(entry.path().filename().string()))) continue;
        std::ifstream file(entry.path());
        std::string devicePath;
        if (std::getline(file, devicePath) && IsCharacterDevice(devicePath)) paths.push_back(devicePath);
    }
    std::sort(paths.begin(), paths.end(), platform::SerialPathLess);
    // Several processes may announce the same device; each path is kept once.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

int ListSerialPortChoices(std::vector<std::string>& names) {
    const bool listed = platform::ListSerialPorts(names);
    // Cleared so that, on failure, names hold only the announced ports.
    if (!listed) names.clear();
    for (const std::string& path : ListAnnouncedPorts(AnnouncedPortsFolder()))
        if (std::find(names.begin(), names.end(), path) == names.end()) names.push_back(path);
    return listed ? 1 : 0;
}

std::vector<std::string> PortChoiceEntries(const std::vector<std::string>& devicePaths) {
    std::vector<std::string> entries;
    for (int number = 1; number <= kPortChoiceCount; ++number) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "COM%d:", number);
        const std::size_t index = static_cast<std::size_t>(number - 1);
        // With two paths, number 3 (index 2) gives plain "COM3:".
        entries.push_back(index < devicePaths.size() ? std::string(entry) + " (" + devicePaths[index] + ")" : entry);
    }
    return entries;
}

hcPortAnnouncement::hcPortAnnouncement(const std::string& folder, const std::string& devicePath) {
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), 0700);
    const std::string path = JoinPath(folder, std::to_string(::getpid()) + kAnnouncementExtension);
    std::ofstream file(path, std::ios::trunc);
    file << devicePath << '\n';
    // path_ is set only after the write succeeded, so ok() reports it and the destructor removes
    // only a file this object wrote.
    if (file.flush()) path_ = path;
}

hcPortAnnouncement::~hcPortAnnouncement() {
    if (!path_.empty()) ::unlink(path_.c_str());
}
