/*
 * Builds the detection dialog's progress text from the link's current port and runs the link's
 * detection.
 */
#include "framework/link/hcDeviceDetectJob.h"

#include "framework/link/hcDevice.h"

std::string hcDeviceDetectJob::TickMessage() const {
    return "Searching for Device on " + device_.GetPortName() + " ...";
}

void hcDeviceDetectJob::Run() { device_.DetectDevice(); }
