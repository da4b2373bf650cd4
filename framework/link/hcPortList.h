#pragma once
// The serial ports a user can choose: the system's serial devices in their
// sorted order, then the pseudo-terminals that simulators announce in the
// user's runtime folder. A stored port number n selects entry n + 1 of this
// list, so the system's devices keep their numbers whatever is announced.
//
// An announcement is a file "<process id>.port" in AnnouncedPortsFolder()
// whose first line is the device path. It counts while its process lives and
// the path is a character device; the announcing program removes it when it
// ends.

#include <string>
#include <vector>

// <runtime folder>/Halcyra-inc/ports (hcUserFolders.h); empty when the user
// has no such folder.
std::string AnnouncedPortsFolder();

// The live announcements of the folder as device paths, in natural order.
std::vector<std::string> ListAnnouncedPorts(const std::string& folder);

// The system's serial devices, then the announced ports not among them.
// 0 when the system's list cannot be read (names then hold only the
// announced ports), else 1.
int ListSerialPortChoices(std::vector<std::string>& names);

// The entries a port choice offers, "COM1:" to "COM100:". The entry at each
// index names the device at the same index of devicePaths (the list above)
// where there is one: "COM1: (/dev/ttyS0)".
inline constexpr int kPortChoiceCount = 100;
std::vector<std::string> PortChoiceEntries(const std::vector<std::string>& devicePaths);

// Announces a device path in the folder for the life of this object: the
// folder is created (private to the user) and the file removed again at the
// end. ok() is false when the announcement could not be written.
class hcPortAnnouncement {
public:
    hcPortAnnouncement(const std::string& folder, const std::string& devicePath);
    ~hcPortAnnouncement();
    hcPortAnnouncement(const hcPortAnnouncement&) = delete;
    hcPortAnnouncement& operator=(const hcPortAnnouncement&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& FilePath() const { return path_; }

private:
    std::string path_;
};
