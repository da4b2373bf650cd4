#include "ostaline/records/files/ostaReplacingFile.h"

#include <utility>

#include "platform/files/replace_target.h"

ReplacingFile::ReplacingFile(std::string target) {
    // A link is written through to its file; a file the user may not write is refused.
    std::string resolved;
    if (platform::ReplacementTarget(target, resolved)) replacement_.emplace(std::move(resolved));
}

bool ReplaceFileContents(const std::string& path, const void* data, std::size_t size) {
    ReplacingFile out(path);
    if (!out.file()) return false;
    if (size && std::fwrite(data, 1, size, out.file()) != size) return false;
    return out.Commit();
}
