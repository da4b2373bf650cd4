/*
 * Writes content into the temporary file that ReplacingFile holds, made only for a target
 * ReplacementTarget accepts; ReplaceFileContents writes all the content and then commits it,
 * reporting any failure's reason through error.
 */
#include "ostaline/records/files/ostaReplacingFile.h"

#include <cerrno>
#include <utility>

#include "platform/files/replace_target.h"

ReplacingFile::ReplacingFile(std::string target) {
    // A link is written through to its file; a file the user may not write is refused.
    std::string resolved;
    // A refused target leaves replacement_ empty, so file() is null and error() gives permission
    // denied.
    if (platform::ReplacementTarget(target, resolved)) replacement_.emplace(std::move(resolved));
}

std::error_code ReplacingFile::error() const {
    return replacement_ ? replacement_->error() : std::make_error_code(std::errc::permission_denied);
}

bool ReplaceFileContents(const std::string& path, const void* data, std::size_t size, std::error_code* error) {
    ReplacingFile out(path);
    const auto fail = [&](std::error_code reason) {
        if (error) *error = reason;
        return false;
    };
    if (!out.file()) return fail(out.error());
    // When errno holds no reason for a short write, EIO stands in.
    if (size && std::fwrite(data, 1, size, out.file()) != size)
        return fail(std::error_code(errno ? errno : EIO, std::generic_category()));
    // A failed commit returns false with its reason, leaving the target untouched.
    return out.Commit() || fail(out.error());
}
