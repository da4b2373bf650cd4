/*
 * Builds the test's link for one transport, then lets a device reach it through Attach. Attach
 * hands the device a lister that copies ports_ each time it is called, so the list must be filled
 * before the device asks for ports. Over USB ports_ stays empty.
 */
#include "testsupport/link/simulated_link.h"

#include "framework/link/hcDevice.h"

namespace testsupport {

SimulatedLink::SimulatedLink(LinkTransport transport, InstrumentSimulator simulator)
    : simulator_(std::move(simulator)) {
    app.DeviceAutoDetect = 0;
    if (transport == LinkTransport::Usb) {
        usb_ = std::make_unique<HidInstrument>(simulator_, bus_);
        app.USBEnabled = 1;
    } else {
        pty_ = std::make_unique<PtyInstrument>(simulator_);
        // The instrument sits at index 1 of this list, which is the port number ComPort stores
        // below.
        ports_ = {"/dev/null-no-such-port", pty_->DevicePath()};
        app.USBEnabled = 0;
        app.ComPort = 1;
    }
}

SimulatedLink::~SimulatedLink() = default;

void SimulatedLink::Attach(hcDevice& device) {
    device.SetPortLister([this](std::vector<std::string>& names) {
        names = ports_;
        return 1;
    });
}

const std::string& SimulatedLink::SerialPath() const {
    // A static empty string lets the USB case return a reference like the serial case does.
    static const std::string none;
    return pty_ ? pty_->DevicePath() : none;
}

std::vector<std::string> ShownTexts(const platform::ScriptedUi& ui) {
    std::vector<std::string> texts;
    for (const auto& shown : ui.shown) texts.push_back(shown.text);
    return texts;
}

}  // namespace testsupport
