#include "platform/files/replace_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform {

bool ReplacementTarget(const std::string& path, std::string& target) {
    namespace fs = std::filesystem;
    std::error_code error;
    target = path;
    if (fs::is_symlink(path, error)) {
        const fs::path resolved = fs::canonical(path, error);
        if (error) return false;  // a link to nothing: where it leads is not known to be the user's file
        target = resolved.string();
    }
    if (!fs::exists(target, error)) return !error;
    return access(target.c_str(), W_OK) == 0;
}

}  // namespace platform
