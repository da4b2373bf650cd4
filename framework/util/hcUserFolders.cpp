/*
 * Finds the per-user XDG folders. UserFolder takes a base from an absolute environment variable or
 * from $HOME and appends the company folder. UserStateFolder adds the program's own folder below
 * that and creates it.
 */
#include "framework/util/hcUserFolders.h"

#include <cstdlib>

#include "framework/util/hcFiles.h"
#include "framework/util/hcPaths.h"

namespace {

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty or relative values all count as missing, so only an absolute path becomes a
    // base.
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string UserFolder(hcUserFolderKind kind) {
    std::string base;
    if (kind == hcUserFolderKind::Runtime) base = AbsoluteVariable("XDG_RUNTIME_DIR");
    // With no absolute runtime folder, Runtime falls back to Cache, and the rest picks the cache
    // variable and .cache.
    if (kind == hcUserFolderKind::Runtime && base.empty()) kind = hcUserFolderKind::Cache;
    if (base.empty()) {
        const char* variable = kind == hcUserFolderKind::Config ? "XDG_CONFIG_HOME"
                               : kind == hcUserFolderKind::Data ? "XDG_DATA_HOME"
                                                                : "XDG_CACHE_HOME";
        const char* underHome = kind == hcUserFolderKind::Config ? ".config"
                                : kind == hcUserFolderKind::Data ? ".local/share"
                                                                 : ".cache";
        base = AbsoluteVariable(variable);
        if (base.empty()) {
            const std::string home = AbsoluteVariable("HOME");
            // No usable home either: the result is empty, and UserStateFolder then creates
            // nothing.
            if (home.empty()) return {};
            base = JoinPath(home, underHome);
        }
    }
    return JoinPath(base, kUserFolderCompany);
}

std::string UserStateFolder(hcUserFolderKind kind, const std::string& appTitle) {
    const std::string base = UserFolder(kind);
    if (base.empty()) return {};
    std::string folder = JoinPath(base, appTitle);
    CreateFolderTree(folder);
    return folder;
}
