#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of a name inside the folder.
    std::string operator/(std::string_view name) const;
    // Writes a file (folders above it are created) and returns its path.
    std::string WriteFile(std::string_view name, std::string_view content) const;

private:
    std::string path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Whether a temporary file of a replaced file (".saving-...") stands in the
// folder of path.
bool TemporaryLeftBeside(const std::string& path);

}  // namespace testsupport
