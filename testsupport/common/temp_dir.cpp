/*
 * Makes a unique folder under the system's temporary folder, hands out paths inside it, writes and
 * reads whole files byte for byte, and removes the whole tree when the TempDir is destroyed.
 * TemporaryLeftBeside scans the folder next to a path for leftover replacement files.
 */
#include "testsupport/common/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/files/replacement_file.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    // mkdtemp overwrites the trailing X's in place, so the string's own buffer is passed and then
    // kept as the folder's path.
    std::string pattern = (fs::temp_directory_path() / "hctest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Errors are ignored here because a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::WriteFile(std::string_view name, std::string_view content) const {
    std::string target = *this / name;
    // A name such as "a/b/c.txt" gets its folders a and a/b made first.
    fs::create_directories(fs::path(target).parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return target;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened yields no characters, so the result is empty.
    content << in.rdbuf();
    return content.str();
}

bool TemporaryLeftBeside(const std::string& path) {
    const std::string_view prefix = platform::kReplacementNamePrefix;
    std::error_code error;
    // With the error_code overload, a folder that cannot be listed gives an empty range and the
    // answer false, not an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(path).parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace testsupport
