/*
 * Shows the device-detection job inside a working dialog. InitText sets the caption and the first
 * message and starts the tick timer, DoWork runs the detection under a busy cursor, and each tick
 * copies the job's current message into the dialog.
 */
#include "framework/dialogs/dlgDeviceDetect.h"

#include <wx/utils.h>

#include "framework/link/hcDevice.h"

dlgDeviceDetect::dlgDeviceDetect(hcDevice* device, wxWindow* parent) : dlgHCWorking(parent), job_(*device) {}

int dlgDeviceDetect::InitText() {
    caption = hcDeviceDetectJob::kCaption;
    message = hcDeviceDetectJob::kStartMessage;
    StartTickTimer(hcDeviceDetectJob::kTickIntervalMs);
    return 1;
}

int dlgDeviceDetect::DoWork() {
    wxBusyCursor busy;
    job_.Run();
    return 1;
}

int dlgDeviceDetect::OnTick() {
    message = job_.TickMessage();
    TransferDataToWindow();
    return 1;
}

void InstallDeviceDetectDialog(hcDevice& device) {
    // The link calls this runner for a detection; the dialog lives on the stack and is shown
    // modally with no parent.
    device.SetDetectionRunner([](hcDevice& link) {
        dlgDeviceDetect dialog(&link);
        dialog.ShowModal();
    });
}
