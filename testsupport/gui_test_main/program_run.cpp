/*
 * Starts a program in a child process with its own home and XDG folders, input and output on
 * /dev/null and error output in a file in home. It then polls every 50 ms: it reaps the child once
 * it has exited, or else reads the window manager's stacking list, keeps the windows whose
 * _NET_WM_PID is the child's, and asks the manager to close the topmost unless its title is in
 * passing. At the time limit the child is killed. The error file is read back only after the child
 * is reaped.
 */
#include "testsupport/gui_test_main/program_run.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "testsupport/gui_test_main/x11_close_request.h"

// The process's own environment, which ChildEnvironment copies for the child.
extern char** environ;

namespace testsupport {

namespace {

// Long enough for a sanitizer build's start and end on a busy machine.
constexpr auto kRunLimit = std::chrono::seconds(180);

// This process's environment with the home and XDG folders replaced.
std::vector<std::string> ChildEnvironment(const std::string& home) {
    const std::pair<const char*, std::string> replaced[] = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_STATE_HOME", home + "/.local/state"},
        {"XDG_CACHE_HOME", home + "/.cache"},
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        bool kept = true;
        for (const auto& [name, value] : replaced) {
            const std::size_t length = std::strlen(name);
            // The name must be followed at once by '=', so a variable whose name only begins with
            // one of these, such as HOMEDIR, is kept.
            if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=') kept = false;
        }
        if (kept) environment.emplace_back(*entry);
    }
    for (const auto& [name, value] : replaced) {
        // The folders exist before the child starts; the call throws when one cannot be made.
        std::filesystem::create_directories(value);
        environment.push_back(std::string(name) + "=" + value);
    }
    return environment;
}

// A window property of 32-bit items; empty when the window has none.
std::vector<unsigned long> Property32(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // Reads up to 4096 items; Xlib hands format-32 data back as longs, hence unsigned long, and
    // other formats give no items.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// The window's UTF-8 _NET_WM_NAME; empty when it has none. The length asked is in 32-bit units, so
// at most 4096 bytes are read.
std::string Title(Display* display, Window window) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return title;
}

// The windows of process pid that the window manager shows, bottom first.
std::vector<Window> WindowsOf(Display* display, pid_t pid) {
    std::vector<Window> windows;
    // The stacking list runs bottom to top, so back() of the result is the topmost window.
    for (unsigned long window : Property32(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
        const std::vector<unsigned long> owner = Property32(display, window, "_NET_WM_PID", XA_CARDINAL);
        // A window without exactly one pid item is skipped.
        if (owner.size() == 1 && static_cast<pid_t>(owner[0]) == pid) windows.push_back(window);
    }
    return windows;
}

}  // namespace

ProgramRun RunAndCloseFromWindowFrames(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& home, const std::vector<std::string>& passing) {
    ProgramRun run;
    Display* display = XOpenDisplay(nullptr);
    // No display: started and ended stay false and exitStatus -1.
    if (!display) return run;
    const std::string errorFile = home + "/error-output.txt";
    std::vector<std::string> environment = ChildEnvironment(home);
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    // argv and envp point into these strings, which live until the function returns and so outlast
    // execve.
    for (std::string& text : argumentTexts) argv.push_back(text.data());
    argv.push_back(nullptr);
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    // Close-on-exec keeps these from other children; dup2 in the child gives the copies on 0 to 2
    // no such flag, so only those survive exec.
    const int errorFd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    // Taken before fork, so that the child can tell whether the parent died before prctl took
    // effect.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);  // the test ended already
        ::dup2(nullFd, 0);
        ::dup2(nullFd, 1);
        ::dup2(errorFd, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errorFd);
    ::close(nullFd);

    // Closes the topmost window of the program each time another comes on
    // top (a message, a question), until the program has ended.
    const auto end = std::chrono::steady_clock::now() + kRunLimit;
    // The window last asked, so a topmost window is asked once and not every 50 ms; a new window
    // coming on top is asked in turn.
    Window asked = None;
    // A failed fork (pid -1) skips the loop and the kill, leaving ended false.
    while (pid > 0 && std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            run.ended = true;
            // A signal gives 128 plus its number, e.g. SIGKILL (9) gives 137.
            run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        const std::vector<Window> windows = WindowsOf(display, pid);
        if (!windows.empty()) {
            run.started = true;
            const std::string title = Title(display, windows.back());
            const bool passes = std::find(passing.begin(), passing.end(), title) != passing.end();
            if (windows.back() != asked && !passes) {
                asked = windows.back();
                run.windowsClosed.push_back(title);
                AskWindowManagerToClose(display, asked);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Killed and reaped, so no zombie is left and the error file is complete before it is read.
    if (pid > 0 && !run.ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    std::ifstream errors(errorFile);
    std::ostringstream text;
    text << errors.rdbuf();
    run.errorOutput = text.str();
    return run;
}

}  // namespace testsupport
