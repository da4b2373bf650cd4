#include "tickwell/records/protocol/twLink.h"

#include "framework/app/hcAppBase.h"
#include "framework/link/hcPortAccess.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twMessages.h"

namespace {

// Opens the HID port; a port not yet open first takes the vendor identifier of
// the settings ("USBVendorId"), so it looks for the instrument the user named.
bool OpenHidPort() {
    if (!g_hidPort.IsOpen()) g_hidPort.SetVendorId(hcGetApp().USBVendorId);
    return g_hidPort.Open();
}

}  // namespace

bool UsbLinkSelected() { return g_systemConfig.usbEnabled != 0; }

int CommInit() {
    int opened;
    if (UsbLinkSelected()) {
        opened = OpenHidPort() ? 1 : 0;
    } else {
        // The timer went away since the last exchange: its port is closed and
        // the number looked up anew, where it may have come back.
        g_serialPort.CloseIfLinkLost();
        g_serialPort.SetDropLf(1);
        opened = CommOpenPort(g_systemConfig.comPort, kTimerBaudRate);
    }
    if (opened) return 1;
    // The serial port told why it did not open (refused, in use, no such
    // port): a second box would only repeat it.
    if (!UsbLinkSelected()) return 0;
    if (g_hidPort.OpenRefused()) {
        ErrorBox("Can't initialize communications port\r\r%s", PortRefusedText({"USB"}).c_str());
    } else if (const std::string gone = GoneLinkPort(); !gone.empty()) {
        ErrorBox("Can't initialize communications port\r\r%s", PortGoneText(gone).c_str());
    } else {
        ErrorBox("Can't initialize communications port");
    }
    return 0;
}

std::string GoneLinkPort() {
    if (UsbLinkSelected()) return g_hidPort.OpenFoundNone() ? "The USB instrument" : "";
    return g_serialPort.LastPortGone() ? g_serialPort.GetLastOpenName() : "";
}

int CommOpenPort(int portIndex, int /*baud*/) {
    if (UsbLinkSelected()) return OpenHidPort() ? 1 : 0;
    g_serialPort.SetPortNumber(portIndex + 1);
    g_serialPort.SetBaudRate(kTimerBaudRate);
    return g_serialPort.Open(1);
}

void CommClose() {
    if (UsbLinkSelected()) {
        g_hidPort.Close();
    } else {
        g_serialPort.Close();
    }
}

int CommWrite(const void* bytes, int count) {
    if (UsbLinkSelected()) return g_hidPort.IsOpen() ? g_hidPort.Write(bytes, count) : 0;
    return g_serialPort.Send(bytes, count);
}

int CommWriteByte(std::uint8_t byte) { return CommWrite(&byte, 1); }

int CommRead(void* buffer, int count, int timeoutMs) {
    if (count < 0) return 0;
    if (UsbLinkSelected()) return g_hidPort.Read(buffer, count, timeoutMs);
    return g_serialPort.Read(buffer, static_cast<unsigned>(count), timeoutMs);
}

int CommReadLine(char* buffer, int capacity, int timeoutMs) {
    if (UsbLinkSelected()) {
        g_hidPort.SetCancel(0);
        return g_hidPort.ReadLine(buffer, capacity, timeoutMs);
    }
    g_serialPort.SetCancel(0);
    return g_serialPort.ReadLine(buffer, capacity, timeoutMs);
}

int CommLinkLost() {
    if (UsbLinkSelected()) return g_hidPort.IsOpen() ? 0 : 1;
    return g_serialPort.LinkLost() ? 1 : 0;
}

void CommPurge(int) {
    if (UsbLinkSelected()) {
        g_hidPort.DrainInput();
    } else {
        g_serialPort.PurgeInput();
    }
}

int CommInQueue(int) {
    if (UsbLinkSelected()) return g_hidPort.PollInput();
    return g_serialPort.BytesWaiting();
}

void CommSetRecordBytes(int recordBytes) { g_hidPort.SetRecordBytes(recordBytes); }

void CommSetCrLf(int dropLf) { g_serialPort.SetDropLf(dropLf); }
