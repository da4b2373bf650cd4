#pragma once
// The dialog shown while the instrument link looks for the instrument: the
// working dialog with "Searching for Device on <port> ..." updated twice a
// second while the detection runs (its reads pump events, so the ticks come).

#include "framework/dialogs/dlgHCWorking.h"
#include "framework/link/hcDeviceDetectJob.h"

class hcDevice;

class dlgDeviceDetect : public dlgHCWorking {
public:
    explicit dlgDeviceDetect(hcDevice* device, wxWindow* parent = nullptr);

    int InitText() override;
    int DoWork() override;
    int OnTick() override;

private:
    hcDeviceDetectJob job_;
};

// Makes the link run its detection inside a modal dlgDeviceDetect.
void InstallDeviceDetectDialog(hcDevice& device);
