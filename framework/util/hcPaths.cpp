/*
 * Pure text functions for splitting, joining and checking paths and file names, with both '/' and
 * '\' as separators, plus small converters used alongside them.
 */
#include "framework/util/hcPaths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

std::size_t LastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

}  // namespace

bool IsAbsolutePath(std::string_view path) {
    if (!path.empty() && path[0] == '/') return true;
    // Any ':' as the second character counts as a drive form; the letter itself is not checked.
    if (path.size() >= 3 && path[1] == ':') return true;
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

std::string GetFolderOfPath(std::string_view path) {
    std::size_t at = LastSeparator(path);
    return std::string(at == std::string_view::npos ? path : path.substr(0, at));
}

std::string GetFileNameOfPath(std::string_view path) {
    std::size_t at = LastSeparator(path);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string GetFolderOfPathWithSlash(std::string_view path) {
    std::size_t at = LastSeparator(path);
    return std::string(at == std::string_view::npos ? path : path.substr(0, at + 1));
}

std::string GetExtension(std::string_view path) {
    std::size_t at = path.rfind('.');
    return at == std::string_view::npos ? std::string() : std::string(path.substr(at));
}

void StripFileName(std::string& path) {
    std::size_t at = LastSeparator(path);
    if (at != std::string::npos) path.erase(at);
}

void AddBackslash(std::string& path) {
    if (path.empty() || !IsPathSeparator(path.back())) path += '/';
}

void RemoveBackslash(std::string& path) {
    while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
    if (path == "\\") path.clear();
}

void AppendPath(std::string& base, std::string_view part) {
    if (part.empty()) return;
    if (IsAbsolutePath(part)) {
        base.assign(part);
        return;
    }
    AddBackslash(base);
    // An empty base first becomes "/", so "" joined with "x" gives "/x".
    if (part[0] == '\\') part.remove_prefix(1);
    base.append(part);
}

std::string JoinPath(std::string_view base, std::string_view part) {
    std::string joined(base);
    AppendPath(joined, part);
    return joined;
}

std::string FitFileName(std::string_view stem, std::string_view ending) {
    if (stem.size() + ending.size() <= kMaxFileNameBytes) return std::string(stem) + std::string(ending);
    // The mark is '~' and eight hex digits of this hash, nine bytes in all.
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : stem) hash = (hash ^ c) * 16777619u;
    char mark[16];
    std::snprintf(mark, sizeof mark, "~%08x", static_cast<unsigned>(hash));
    const std::size_t marked = std::strlen(mark) + ending.size();
    if (marked >= kMaxFileNameBytes) return {};
    // With the ending ".pdf", mark and ending take 13 bytes, so up to 242 stem bytes are kept
    // before backing off.
    std::size_t keep = kMaxFileNameBytes - marked;
    // Back off continuation bytes so that a multi-byte character is not split.
    while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    return std::string(stem.substr(0, keep)) + mark + std::string(ending);
}

void EnsureSetExtension(std::string& fileName) {
    if (!EqualsNoCase(GetExtension(fileName), ".set")) fileName += ".set";
}

int BcdToInt(std::uint8_t value) {
    int high = value >> 4, low = value & 0x0F;
    if (high > 9) return 0;
    if (low > 9) return high;
    return high * 10 + low;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Lengths are compared first. tolower works byte by byte, so only ASCII letters match across
    // case.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool IsBlankFileName(std::string_view name) {
    // Without a dot the whole name is the stem, and an empty stem counts as blank.
    const std::string_view stem = name.substr(0, name.find('.'));
    return std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool IsFileNamePrefix(std::string_view prefix) {
    for (char c : prefix) {
        if (IsPathSeparator(c)) return false;
    }
    // Any "..", even inside a name such as "a..b", is refused.
    return prefix.find("..") == std::string_view::npos;
}
