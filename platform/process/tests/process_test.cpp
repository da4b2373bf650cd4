/*
 * Tests ChildProcess against small shell scripts written into a temporary folder. They check that
 * arguments arrive unchanged, that environment changes replace or add variables, and that programs
 * which cannot run fail with their errno. They also check that no caller file or input reaches the
 * child, and that Terminate and the destructor end the child and its group. Each script writes
 * what it saw to a file, which the test then reads.
 */
#include "platform/process/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "testsupport/common/temp_dir.h"

namespace {

using platform::ChildProcess;
using testsupport::ReadFile;
using testsupport::TempDir;

// Prefixes a shell line, makes the file executable and returns its path.
std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
    std::string path = dir.WriteFile(name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

TEST(ChildProcess, PassesEveryArgumentAsItIsAndReportsTheExitCode) {
    TempDir dir;
    std::string out = dir / "args.txt";
    std::string script =
        WriteScript(dir, "echo args", "for a in \"$@\"; do printf '%s|\\n' \"$a\"; done > '" + out +
                                          "'\nexit 3\n");
    const std::vector<std::string> args = {"name",   "two words", "\"quoted\"", "it's",
                                           "$HOME;", "a\\b",      "",           "*"};
    ChildProcess child;
    ASSERT_TRUE(child.Start(script, args));
    ASSERT_EQ(child.Wait(60000), ChildProcess::State::Exited);
    EXPECT_EQ(child.ExitCode(), 3);
    // args[0] "name" is the name the program sees and is not part of "$@", so the output starts at
    // "two words"; the empty argument still yields a line of its own, "|".
    EXPECT_EQ(ReadFile(out), "two words|\n\"quoted\"|\nit's|\n$HOME;|\na\\b|\n|\n*|\n");
    EXPECT_EQ(child.Wait(0), ChildProcess::State::Exited);  // stays answered
}

TEST(ChildProcess, EnvironmentChangesReplaceOrAddVariablesAndKeepTheRest) {
    TempDir dir;
    std::string out = dir / "environment.txt";
    setenv("HC_TEST_KEPT", "kept", 1);
    setenv("HC_TEST_REPLACED", "old", 1);
    std::string script = WriteScript(
        dir, "env", "printf '%s|%s|%s|%s\\n' \"$HC_TEST_KEPT\" \"$HC_TEST_REPLACED\" \"$HC_TEST_ADDED\" "
                    "\"$(env | grep -c '^HC_TEST_REPLACED=')\" > '" + out + "'\n");
    ChildProcess child;
    ASSERT_TRUE(child.Start(script, {"env"}, {"HC_TEST_REPLACED=new value", "HC_TEST_ADDED=a=b"}));
    ASSERT_EQ(child.Wait(60000), ChildProcess::State::Exited);
    // The 1 shows the replaced variable appears once, not beside its old value, and "a=b" shows
    // that only the first '=' splits name from value.
    EXPECT_EQ(ReadFile(out), "kept|new value|a=b|1\n");
    EXPECT_STREQ(getenv("HC_TEST_REPLACED"), "old");  // the caller's own stays
    unsetenv("HC_TEST_KEPT");
    unsetenv("HC_TEST_REPLACED");
}

TEST(ChildProcess, ProgramThatCannotRunIsNotStarted) {
    TempDir dir;
    std::string notExecutable = dir.WriteFile("plain", "#!/bin/sh\nexit 0\n");
    struct Case {
        std::string path;
        int error;
    } cases[] = {{dir / "missing", ENOENT}, {notExecutable, EACCES}, {dir.path(), EACCES}};
    for (const Case& c : cases) {
        ChildProcess child;
        EXPECT_FALSE(child.Start(c.path, {"x"})) << c.path;
        EXPECT_EQ(child.error(), c.error) << c.path;
        // A failed Start leaves pid_ at -1, so Wait answers Lost.
        EXPECT_EQ(child.Wait(0), ChildProcess::State::Lost);
    }
}

TEST(ChildProcess, ChildGetsNoOpenFileOfTheCallerAndAnEmptyInput) {
    TempDir dir;
    int fd = open((dir / "held").c_str(), O_CREAT | O_WRONLY, 0600);  // inheritable on purpose
    ASSERT_GE(fd, 0);
    std::string script = WriteScript(
        dir, "fds", "[ -e /proc/$$/fd/" + std::to_string(fd) + " ] && exit 1\nread line && exit 2\nexit 0\n");
    ChildProcess child;
    ASSERT_TRUE(child.Start(script, {"fds"}));
    ASSERT_EQ(child.Wait(60000), ChildProcess::State::Exited);
    EXPECT_EQ(child.ExitCode(), 0);
    close(fd);
}

TEST(ChildProcess, TerminateEndsAHungChildAndWhatItStarted) {
    TempDir dir;
    std::string pidFile = dir / "grandchild.pid";
    std::string script =
        WriteScript(dir, "hung", "sleep 60 &\necho $! > '" + pidFile + "'\nwait\n");
    ChildProcess child;
    ASSERT_TRUE(child.Start(script, {"hung"}));
    // Waits until the grandchild is known, with a limit.
    for (int i = 0; i < 600 && ReadFile(pidFile).empty(); ++i) child.Wait(10);
    EXPECT_EQ(child.Wait(10), ChildProcess::State::Running);
    pid_t grandchild = std::stoi(ReadFile(pidFile));

    child.Terminate();
    EXPECT_EQ(child.Wait(0), ChildProcess::State::Exited);
    // The shell dies of SIGTERM, which Reap maps to 128 plus the signal number.
    EXPECT_EQ(child.ExitCode(), 128 + SIGTERM);
    // The grandchild got the signal too; once gone (or a zombie of init) it
    // cannot be signalled or is no longer running.
    bool gone = false;
    for (int i = 0; i < 600 && !gone; ++i) {
        std::string stat = ReadFile("/proc/" + std::to_string(grandchild) + "/stat");
        // ") Z" after the command name's closing parenthesis in /proc stat marks a zombie.
        gone = stat.empty() || stat.find(") Z") != std::string::npos;
        if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone);
}

TEST(ChildProcess, DestructorEndsAChildStillRunning) {
    TempDir dir;
    std::string script = WriteScript(dir, "long", "exec sleep 60\n");
    pid_t pid;
    {
        ChildProcess child;
        ASSERT_TRUE(child.Start(script, {"long"}));
        // The pid is kept so it can be probed after the object is gone.
        pid = child.pid();
    }
    EXPECT_NE(kill(pid, 0), 0);  // reaped: no such process
}

}  // namespace
