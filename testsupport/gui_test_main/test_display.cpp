#include "testsupport/gui_test_main/test_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);

// Starts the program with its output to /dev/null (the test's own output
// stays the test's, and ends when it ends) and bound to end with this
// process, however that ends. keepFd stays open in it.
pid_t Spawn(std::vector<std::string> arguments, int keepFd = -1) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);  // the test ended already
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) ::dup2(null, fd);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) ::close(fd);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

void Stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// The display number the server writes to fd once it listens, or -1.
int ReadDisplayNumber(int fd) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char c;
        if (::read(fd, &c, 1) != 1) return -1;
        if (c == '\n') return text.empty() ? -1 : std::atoi(text.c_str());
        text += c;
    }
    return -1;
}

// Whether a window manager that follows the desktop conventions has taken
// the screen: the root window names its check window.
bool ManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    if (data) XFree(data);
    return status == Success && type == XA_WINDOW && count == 1;
}

}  // namespace

bool TestDisplay::Start(bool withWindowManager) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    // The screens the tests were written for: a large one, and a laptop's for
    // the window manager's.
    const char* screen = withWindowManager ? "1366x768x24" : "1600x1200x24";
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                    pipeFds[1]);
    ::close(pipeFds[1]);
    const int number = server_ > 0 ? ReadDisplayNumber(pipeFds[0]) : -1;
    ::close(pipeFds[0]);
    if (number < 0) {
        std::fprintf(stderr, "no X server of the test's own started\n");
        return false;
    }
    const std::string name = ":" + std::to_string(number);
    ::setenv("DISPLAY", name.c_str(), 1);
    if (!withWindowManager) return true;
    manager_ = Spawn({"openbox", "--sm-disable"});
    if (manager_ <= 0) {
        std::fprintf(stderr, "the window manager openbox did not start\n");
        return false;
    }
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    bool runs = false;
    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    while (!(runs = ManagerRuns(display)) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XCloseDisplay(display);
    if (!runs) std::fprintf(stderr, "the window manager did not take display %s\n", name.c_str());
    return runs;
}

TestDisplay::~TestDisplay() {
    Stop(manager_);
    Stop(server_);
}

}  // namespace testsupport
