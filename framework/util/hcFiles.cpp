/*
 * File-system helpers over std::filesystem and POSIX calls. Backslashes in stored paths become '/'
 * before folders are made or listed. Errors are either swallowed or returned as codes, and
 * existence is tested by opening a file for reading. Copies go through the platform replacement
 * helpers, and the numbering functions pick free or next names from what a folder already holds.
 */
#include "framework/util/hcFiles.h"

#include <fnmatch.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "platform/files/replace_target.h"
#include "platform/files/replacement_file.h"
#include "platform/text/cp1252.h"

namespace fs = std::filesystem;

namespace {

std::string ToSlashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

bool CanOpenForReading(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

void CreateFolderTree(const std::string& path) {
    std::error_code ignored;
    // Converting backslashes makes a stored Windows-style path create nested folders, not one
    // folder with backslashes in its name.
    fs::create_directories(ToSlashes(path), ignored);
}

void CreateFolderOfFile(const std::string& filePath) {
    const std::string folder = GetFolderOfPath(filePath);
    if (!folder.empty()) CreateFolderTree(folder);
}

std::string FolderWriteProblem(const std::string& folder) {
    const std::string path = ToSlashes(folder);
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return "Cannot create folder " + platform::NameForDisplay(path) + ": " + error.message();
    // Creating a file in a folder needs both write and search permission.
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return "Cannot write to folder " + platform::NameForDisplay(path) + ": " + std::strerror(errno);
    struct statvfs space {};
    // f_bavail counts the blocks free to an unprivileged user. A statvfs failure is not reported
    // as a problem.
    if (::statvfs(path.c_str(), &space) == 0 && space.f_bavail == 0)
        return "Cannot write to folder " + platform::NameForDisplay(path) + ": " + std::strerror(ENOSPC);
    return {};
}

bool GetFileWriteTime(const std::string& path, fs::file_time_type& writeTime) {
    std::error_code error;
    auto time = fs::last_write_time(path, error);
    if (error) return false;
    writeTime = time;
    return true;
}

bool ShellCopyFile(const std::string& source, const std::string& destination, std::error_code* outError) {
    std::error_code error;
    auto fail = [&] {
        // is_regular_file gives false without an error for a missing or non-regular source, so
        // no_such_file_or_directory is reported in that case.
        if (outError) *outError = error ? error : std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    };
    if (!fs::is_regular_file(source, error)) return fail();
    std::string target;
    if (!platform::ReplacementTarget(destination, target)) {
        error = std::make_error_code(std::errc::permission_denied);
        return fail();
    }
    return platform::ReplaceWithCopyOf(source, target, error) || fail();
}

int TouchFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb+");
    if (!file) return 0;
    int first = std::fgetc(file);
    bool written = false;
    if (first != EOF) {
        // C streams require a seek between a read and a write on an update stream. An empty file
        // has no byte to rewrite, so it leaves written false.
        written = std::fseek(file, 0, SEEK_SET) == 0 && std::fputc(first, file) != EOF;
    }
    // The result is 1 only when the byte was written and the close, which flushes it, succeeded.
    return std::fclose(file) == 0 && written ? 1 : 0;
}

void MakeNumberedName(std::string& path) {
    if (!CanOpenForReading(path)) return;
    std::string extension = GetExtension(path);
    std::string base = path.substr(0, path.size() - extension.size());
    std::size_t hash = base.rfind('#');
    std::string stem = hash == std::string::npos ? base : base.substr(0, hash);
    // n climbs until a candidate cannot be opened, so the first gap is taken. Past 999 the number
    // simply grows wider.
    for (int n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", n);
        std::string candidate = stem + " #" + number + extension;
        if (!CanOpenForReading(candidate)) {
            path = candidate;
            return;
        }
    }
}

int NextFileNumber(const std::string& pattern) {
    std::string folder = GetFolderOfPath(pattern);
    std::string namePattern = GetFileNameOfPath(pattern);
    // Without a separator, GetFolderOfPath returns the pattern itself. A pattern such as "/Shot*"
    // gives an empty folder, which means the root.
    if (folder == namePattern) folder = ".";  // a bare pattern: the current folder
    if (folder.empty()) folder = "/";

    bool matched = false;
    long largest = 0;
    std::error_code error;
    // A folder that cannot be listed sets the error and leaves the loop empty, so the result is 0.
    for (const auto& entry : fs::directory_iterator(ToSlashes(folder), error)) {
        std::string name = entry.path().filename().string();
        if (fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        matched = true;
        std::size_t underscore = name.rfind('_');
        if (underscore == std::string::npos) continue;
        long number = 0;  // the leading figures after the '_'; none gives 0
        // Digits stop being added once the number reaches 100000000, so it stays below 1000000000
        // and the +1 fits an int. For example, "Shot_012.dat" gives 12 and a result of 13. A match
        // without '_' still counts, so matches that carry no numbers give 1.
        for (std::size_t i = underscore + 1; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && number < 100000000; ++i) {
            number = number * 10 + (name[i] - '0');
        }
        if (number > largest) largest = number;
    }
    return matched ? static_cast<int>(largest + 1) : 0;
}

int GetBmpEncoderClsid() { return 0; }
