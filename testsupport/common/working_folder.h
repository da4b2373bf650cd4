#pragma once
// For tests: the process runs in a working folder of its own for the
// object's lifetime, so that a test can show nothing was written there; the
// folder it ran in before is put back however the test ends.

#include <filesystem>
#include <string>

namespace testsupport {

class InWorkingFolder {
public:
    explicit InWorkingFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~InWorkingFolder() { std::filesystem::current_path(was_); }
    InWorkingFolder(const InWorkingFolder&) = delete;
    InWorkingFolder& operator=(const InWorkingFolder&) = delete;

private:
    const std::filesystem::path was_ = std::filesystem::current_path();
};

}  // namespace testsupport
