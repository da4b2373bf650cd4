#pragma once
// A test's whole world around an instrument link: an application object with
// its settings in memory and a main window title, the scripted user
// interface, and the instrument simulator behind a pseudo-terminal (serial)
// or on the fake HID bus (USB), with the link pointed at it.

#include <memory>
#include <string>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/simulator/instrument_simulator.h"
#include "testsupport/simulator/pty_instrument.h"

class hcDevice;

namespace testsupport {

enum class LinkTransport { Serial, Usb };

// The application base with a main window title kept in memory.
class TitledApp : public hcAppBase {
public:
    TitledApp() : hcAppBase("LinkTest") {}
    std::string GetMainWindowTitle() override { return title; }
    void SetMainWindowTitle(const std::string& text) override { title = text; }
    std::string title = "Ostaline";
};

class SimulatedLink {
public:
    // The instrument is reached over the transport; automatic detection is off.
    explicit SimulatedLink(LinkTransport transport, InstrumentSimulator simulator = InstrumentSimulator());
    ~SimulatedLink();
    SimulatedLink(const SimulatedLink&) = delete;
    SimulatedLink& operator=(const SimulatedLink&) = delete;

    // Settings and the port list that lead the device to the instrument: over
    // serial the list holds a missing device first and the instrument second.
    void Attach(hcDevice& device);

    // Runs f on the simulator while its serving thread keeps off it.
    template <typename F>
    auto With(F f) {
        return pty_ ? pty_->With(f) : f(simulator_);
    }
    const std::string& SerialPath() const;
    PtyInstrument* SerialInstrument() { return pty_.get(); }
    platform::FakeHidDevice* UsbDevice() { return usb_ ? &usb_->Device() : nullptr; }
    const std::vector<std::string>& PortList() const { return ports_; }

    platform::MemorySettingsStore store;
    platform::ScopedScriptedUi ui;
    TitledApp app;

private:
    platform::ScopedSettings useStore_{store};
    InstrumentSimulator simulator_;
    platform::FakeHidBackend bus_;
    platform::ScopedHid useBus_{bus_};
    std::unique_ptr<PtyInstrument> pty_;
    std::unique_ptr<HidInstrument> usb_;
    std::vector<std::string> ports_;
};

// The texts of the messages shown, in order.
std::vector<std::string> ShownTexts(const platform::ScriptedUi& ui);

}  // namespace testsupport
