/*
 * Splits and joins path strings with both '/' and '\' as separators, finds the extension at the
 * first dot after the last separator, and looks files up with a case-insensitive scan of the
 * folder when the exact name is missing. Each helper builds a new string and leaves its input view
 * as it is.
 */
#include "tickwell/records/helpers/twPaths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"

namespace {

// The position of the first '.' of the file-name part; npos when it has none.
std::size_t NameDot(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    // The first dot, not the last: in "A.TAR.GZ" the whole ".TAR.GZ" is taken for the extension.
    return path.find('.', nameStart);
}

std::string WithoutCharAt(std::string_view path, std::size_t at) {
    std::string result(path.substr(0, at));
    result.append(path.substr(at + 1));
    return result;
}

}  // namespace

int FileExists(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return 0;  // a folder opens for reading here, not as a file
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::fclose(file);
    return 1;
}

std::string PathJoin(std::string_view folder, std::string_view name) {
    std::string result(folder);
    // A folder that already ends in a separator gets no second one ("C:\TW\" plus "X.SET" gives
    // "C:\TW\X.SET").
    if (!result.empty() && !IsPathSeparator(result.back())) result += '/';
    result.append(name);
    return result;
}

// A separator or colon anywhere counts, not only at the start.
int IsFullPath(std::string_view path) { return path.find_first_of("/\\:") != std::string_view::npos; }

std::string FolderOfPath(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string_view::npos) {
        const std::size_t colon = path.find(':');  // a stored drive form "C:name"
        return std::string(path.substr(0, colon == std::string_view::npos ? 0 : colon + 1));
    }
    // At the root the separator is kept: at position 0 ("/A.SET" gives "/") or at 2 after a drive
    // ("C:\A.SET" gives "C:\").
    const bool root = separator == 0 || (separator == 2 && path[1] == ':');
    return std::string(path.substr(0, root ? separator + 1 : separator));
}

std::string ChangeExtension(std::string_view path, std::string_view ext) {
    // Without a dot the cut position is npos and the whole path is kept, so "SHOT01" gives
    // "SHOT01.DAT".
    std::string result(path.substr(0, NameDot(path)));
    result.append(ext);
    return result;
}

std::string RemoveExtension(std::string_view path, std::string_view ext) {
    const std::size_t dot = NameDot(path);
    if (dot == std::string_view::npos) return std::string(path);
    // The whole rest of the name must match, case ignored.
    if (EqualsNoCase(path.substr(dot), ext)) return std::string(path.substr(0, dot));
    // Otherwise only the dot is removed: "TEST.SET" less ".DAT" gives "TESTSET".
    return WithoutCharAt(path, dot);
}

std::string CopyWithoutExtension(std::string_view path, std::string_view ext) {
    const std::size_t dot = NameDot(path);
    if (dot == std::string_view::npos) return std::string(path);
    // Only ext.size() characters after the dot are compared, so the name need only continue with
    // ext; substr stops at the end, so "S.D" gives ".D", which differs from ".DAT".
    if (ext.empty() || EqualsNoCase(path.substr(dot, ext.size()), ext)) return std::string(path.substr(0, dot));
    return WithoutCharAt(path, dot);
}

std::string FindFileNoCase(std::string_view folder, std::string_view name) {
    const std::string joined = PathJoin(folder, name);
    std::error_code error;
    // The exact name is tried first, so the scan runs only when it is missing.
    if (std::filesystem::exists(joined, error)) return joined;
    // An empty folder is scanned as the current directory, while the result keeps the bare name.
    const std::filesystem::path where(folder.empty() ? std::string_view(".") : folder);
    // An error from opening or advancing the directory ends the scan and gives the joined name.
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // The entry's own spelling is returned; the directory's order is unspecified, so when two
        // entries differ only in case either may be found.
        if (EqualsNoCase(entry, name)) return PathJoin(folder, entry);
    }
    // With no match the requested spelling is returned, so a caller's later open fails under that
    // name.
    return joined;
}
