/*
 * Owns one temporary folder, made on first request under the system temp directory and removed
 * with its contents on Remove or destruction.
 */
#include "framework/util/hcTempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

hcTempFolder::~hcTempFolder() { Remove(); }

const std::string& hcTempFolder::Path(const char* prefix) {
    // Later calls return the same folder, whatever prefix they pass.
    if (!path_.empty()) return path_;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    // Without a temp directory the path stays empty, and a later call tries again.
    if (error) return path_;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp rewrites the X characters in place, so it needs a writable, NUL-terminated copy of
    // the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) path_ = name.data();  // mode 0700
    return path_;
}

void hcTempFolder::Remove() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    // Clearing the path lets a later Path call make a fresh folder.
    path_.clear();
}
