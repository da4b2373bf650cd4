// The desktop's file type of shots: a shot file is recognised by its
// identifier, a foreign .dat file is not offered to the program. Installs the
// type as the README tells the user (xdg-mime, into a user data folder of the
// test's own, so nothing is installed for the system) and asks the shared MIME
// database of that folder through gio. xdg-mime's own query is not used: on a
// machine without a desktop session it asks whichever helper program happens
// to be installed, and some of them ignore the shared MIME database.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

extern char** environ;

namespace {

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Runs the program with the arguments and gives what it wrote to standard
// output, without its line end; "<failed>" when it could not run or failed.
std::string Output(const std::string& program, std::vector<std::string> args) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "<failed>";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    args.insert(args.begin(), program);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; started == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = -1;
    if (started != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<failed>";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The content type the shared MIME database gives the file, from gio's
// "standard::content-type: TYPE" line; "<failed>" when gio failed.
std::string ContentType(const std::string& gio, const std::string& file) {
    const std::string info = Output(gio, {"info", "--attributes=standard::content-type", file});
    const std::string key = "standard::content-type: ";
    const std::size_t at = info.find(key);
    if (at == std::string::npos) return "<failed>";
    const std::size_t end = info.find('\n', at);
    return info.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
}

TEST(DesktopFileType, ShotsByTheirIdentifierAndNoForeignDatFile) {
    const std::string xdgMime = FindOnPath("xdg-mime");
    if (xdgMime.empty()) GTEST_SKIP() << "xdg-mime is not installed (Debian package xdg-utils)";
    const std::string gio = FindOnPath("gio");
    if (gio.empty()) GTEST_SKIP() << "gio is not installed (Debian package libglib2.0-bin)";
    testsupport::TempDir dataHome;
    // The user's data folder of this test only: "--mode user" installs there.
    ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    ASSERT_NE(Output(xdgMime, {"install", "--mode", "user", "--novendor", HC_SHOT_MIME_XML}), "<failed>");

    testsupport::TempDir files;
    const std::string shot = testsupport::ShotFileBuilder().Channel(1, {0, 255, 255}).Write(files / "shot.dat");
    const std::string oldShot =
        testsupport::ShotFileBuilder().Identifier(0xAB01).Raw().Channel(1, {0, 255, 255, 0, 0}).Write(files / "old.DAT");
    const std::string foreign = files.WriteFile("levels.dat", std::string(64, '\x07') + "measurements of another program");
    EXPECT_EQ(ContentType(gio, shot), "application/x-ostag2-document");
    EXPECT_EQ(ContentType(gio, oldShot), "application/x-ostag2-document");
    const std::string foreignType = ContentType(gio, foreign);
    EXPECT_NE(foreignType, "<failed>");
    EXPECT_NE(foreignType, "application/x-ostag2-document");
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
