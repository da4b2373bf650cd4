#include "ostaline/records/files/ostaReplacingFile.h"

#include <cstdio>
#include <utility>

#include "platform/files/replace_target.h"

ReplacingFile::ReplacingFile(std::string target) {
    // A link is written through to its file; a file the user may not write is refused.
    if (!platform::ReplacementTarget(target, target_)) return;
    temporary_ = target_ + ".saving";
    file_ = std::fopen(temporary_.c_str(), "w+b");
    if (file_) platform::KeepPermissions(target_, temporary_);
}

ReplacingFile::~ReplacingFile() {
    if (file_) std::fclose(file_);
    if (!committed_ && !temporary_.empty()) std::remove(temporary_.c_str());
}

bool ReplacingFile::Commit() {
    if (!file_) return false;
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) return false;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    return true;
}

bool ReplaceFileContents(const std::string& path, const void* data, std::size_t size) {
    ReplacingFile out(path);
    if (!out.file()) return false;
    if (size && std::fwrite(data, 1, size, out.file()) != size) return false;
    return out.Commit();
}
