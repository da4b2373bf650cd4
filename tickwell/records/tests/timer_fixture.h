#pragma once
// A timer on the link: the timer simulator over a pseudo-terminal (serial) or
// on the fake HID bus (USB), the link's ports pointed at it, the scripted user
// interface and a main window title, around Tickwell's clean globals.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/hid/fake_hid.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/timer_simulator/timer_transports.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/protocol/twLink.h"

enum class TimerLink { Serial, Usb };

class TimerFixture : public TickwellGlobalsTest {
protected:
    ~TimerFixture() override {
        g_hidPort.Close();
        g_serialPort.Close();
        g_serialPort.SetDevicePath("");
        g_hidPort.SetBackend(nullptr);
        g_systemConfig = SystemConfig{};
        g_timerModel.clear();
        g_timerRevText.clear();
        g_firmwareRevision = 0.0;
        g_timerSerial[0] = '\0';
    }

    // Puts the simulator on the link; set its answers before.
    void Attach(TimerLink link) {
        if (link == TimerLink::Usb) {
            testsupport::PlugTimerHid(timer, bus);
            g_hidPort.SetBackend(&bus);
            g_systemConfig.usbEnabled = 1;
        } else {
            pty = std::make_unique<testsupport::TimerPty>(timer);
            ASSERT_TRUE(pty->ok());
            g_serialPort.SetDevicePath(pty->DevicePath());
            g_systemConfig.usbEnabled = 0;
        }
    }

    // Runs f on the simulator while it is not serving.
    template <typename F>
    auto With(F f) {
        return pty ? pty->With(f) : f(timer);
    }
    std::vector<std::string> Commands() {
        return With([](testsupport::TimerSimulator& t) { return t.commands; });
    }
    std::vector<std::string> SharedCommands() {
        return With([](testsupport::TimerSimulator& t) { return t.instrument.commands; });
    }
    std::vector<std::string> Shown() { return testsupport::ShownTexts(*ui); }
    // The timer's own commands once the last one has reached it (bytes sent
    // last may still be on their way through the pseudo-terminal).
    std::vector<std::string> CommandsEndingWith(const std::string& last) {
        for (int waited = 0; waited < 2000; ++waited) {
            std::vector<std::string> heard = Commands();
            if (!heard.empty() && heard.back() == last) return heard;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Commands();
    }

    platform::ScopedScriptedUi ui;
    testsupport::TitledApp app;
    testsupport::TimerSimulator timer;
    platform::FakeHidBackend bus;
    std::unique_ptr<testsupport::TimerPty> pty;  // after the simulator: stops serving first
};

class TimerOnEachLink : public TimerFixture, public ::testing::WithParamInterface<TimerLink> {};

inline std::string LinkName(const ::testing::TestParamInfo<TimerLink>& info) {
    return info.param == TimerLink::Usb ? "Usb" : "Serial";
}
