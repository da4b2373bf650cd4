/*
 * Runs the device-detection dialog over a simulated USB link and checks that it ends by itself
 * with wxID_OK, leaves the device detected and sets USBEnabled in the application.
 */
#include <gtest/gtest.h>
#include <wx/timer.h>

#include "framework/dialogs/dlgDeviceDetect.h"
#include "framework/link/hcDevice.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/link/simulated_link.h"

namespace {

TEST(DeviceDetectDialog, RunsTheDetectionAndClosesWithItsResult) {
    HC_REQUIRE_DISPLAY();
    testsupport::SimulatedLink link(testsupport::LinkTransport::Usb);
    link.app.InstallDir = HC_INSTALL_SOURCE_DIR;
    // Starts at 0, so the final check shows the detection set it to 1.
    link.app.USBEnabled = 0;
    hcDevice device;
    link.Attach(device);

    dlgDeviceDetect dialog(&device);
    wxTimer watchdog;  // a dialog that does not end its job fails the test instead of hanging it
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    watchdog.StartOnce(20000);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.caption, "Please Wait");
    EXPECT_EQ(device.IsDetected(), 1);
    EXPECT_EQ(link.app.USBEnabled, 1);
}

}  // namespace
