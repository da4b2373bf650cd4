/*
 * Runs the instrument link over USB HID or a serial port, chosen at each exchange by the
 * application's USBEnabled setting. EnsureConnected leads to Connect, which sends the identify
 * command and then the version command ("W"), checks the version line with IsCompatible and shows
 * the accepted ID in the main window title. When auto-detection is on and a quiet connect fails,
 * DetectDevice tries USB and then each listed serial port by rewriting USBEnabled and ComPort. It
 * also parses the "d" directory listing line by line into a fixed array of records, and reads
 * lines and hex-coded bytes from whichever port is in use.
 */
#include "framework/link/hcDevice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/app/hcAppBase.h"
#include "framework/link/hcPortAccess.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "framework/util/hcWait.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

namespace {

constexpr const char* kSendFailed = kSendFailedMessage;
// RemoveConnectedDeviceMark finds the first occurrence of this text, and AddConnectedDeviceMark
// inserts it.
constexpr char kConnectedMark[] = "[Connected Device:";

// Copies text into a fixed field, cut to fit with its NUL.
template <std::size_t N>
void CopyField(char (&field)[N], const std::string& text) {
    // The text is cut to N - 1 bytes so the NUL always fits; for a 40-byte field, a 50-character
    // value keeps 39 characters.
    const std::size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// -1 marks a byte that is not a hex digit; ReadHex fails the whole read on it.
int HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Each step is clamped at 2147483647, so the long long never overflows. "12ab" gives 12,
// "99999999999" gives 2147483647, and an empty text gives 0.
int ListingNumber(const char* text) {
    // Leading digits only: a blank or a sign ends the number before it starts.
    long long value = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) value = std::min(value * 10 + (*c - '0'), 2147483647LL);
    return static_cast<int>(value);
}

hcDirectoryStep AddDirectoryLine(std::string line, hcDirEntry* entries, int capacity, int& count) {
    // The bytes are replaced before the empty test, so a line of only 0xFF bytes is not empty; it
    // has no '=' and is skipped as More.
    std::replace(line.begin(), line.end(), '\xFF', ' ');
    if (line.empty()) return hcDirectoryStep::More;
    if (EqualsNoCase(line, "DONE")) return hcDirectoryStep::Done;
    if (line[0] == '#') {
        // At capacity the '#' line is refused and count stays at capacity, so the records already
        // read are kept.
        if (count >= capacity) return hcDirectoryStep::LimitExceeded;
        ++count;
        entries[count - 1].recordNumber = ListingNumber(line.c_str() + 1);
        return hcDirectoryStep::More;
    }
    // Lines before the first '#' fill the first record.
    hcDirEntry& entry = entries[std::max(count, 1) - 1];
    // The whole line is stored as the date, including whatever follows it.
    if (line.size() > 2 && line[2] == '/') {
        CopyField(entry.date, line);
        return hcDirectoryStep::More;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return hcDirectoryStep::More;
    const std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    // For a value of only blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // value becomes empty.
    value.erase(value.find_last_not_of(' ') + 1);
    // A key that appears again overwrites the earlier value; unknown keys and lines without '='
    // change nothing.
    if (EqualsNoCase(key, "TESTS")) entry.tests = ListingNumber(value.c_str());
    else if (EqualsNoCase(key, "COMPANY")) CopyField(entry.company, value);
    else if (EqualsNoCase(key, "STATION")) CopyField(entry.station, value);
    else if (EqualsNoCase(key, "CIRCUIT")) CopyField(entry.circuit, value);
    else if (EqualsNoCase(key, "MFR")) CopyField(entry.manufacturer, value);
    else if (EqualsNoCase(key, "MODEL")) CopyField(entry.model, value);
    else if (EqualsNoCase(key, "SN")) CopyField(entry.serialNumber, value);
    else if (EqualsNoCase(key, "KVA")) CopyField(entry.kVA, value);
    else if (EqualsNoCase(key, "OPERATOR")) CopyField(entry.operatorName, value);
    else if (EqualsNoCase(key, "KNEE")) CopyField(entry.knee, value);
    return hcDirectoryStep::More;
}

std::string ListingFailedText(const std::string& records, const std::string& device) {
    return "Can't read the list of " + records + " from the " + device +
           ": the listing broke off before its end (the link was cut or the " + device + " stopped answering).";
}

// A title "Main" with id "X1" becomes "Main        [Connected Device: X1]". Removing the old mark
// first keeps repeated calls from stacking marks.
std::string AddConnectedDeviceMark(const std::string& title, const std::string& deviceId, bool markEmptyId) {
    if (deviceId.empty() && !markEmptyId) return title;
    // A mark of an earlier instrument gives way: the title names the one in use.
    return RemoveConnectedDeviceMark(title) + "        " + kConnectedMark + " " + deviceId + "]";
}

std::string RemoveConnectedDeviceMark(const std::string& title) {
    const std::size_t mark = title.find(kConnectedMark);
    if (mark == std::string::npos) return title;
    const std::size_t end = title.find(']', mark);
    // A mark with no closing ']' takes the rest of the title with it.
    std::string rest = end == std::string::npos ? std::string() : title.substr(end + 1);
    std::string before = title.substr(0, mark);
    // Trimming removes the eight blanks that AddConnectedDeviceMark put before the mark.
    before.erase(before.find_last_not_of(' ') + 1);
    return before + rest;
}

void ClearConnectedDeviceMark() {
    hcAppBase& app = hcGetApp();
    const std::string title = app.GetMainWindowTitle();
    const std::string cleared = RemoveConnectedDeviceMark(title);
    // The title is set only when a mark was actually removed.
    if (cleared != title) app.SetMainWindowTitle(cleared);
}

hcDevice::hcDevice()
    : directory_(kDirectoryCapacity),
      hexCharacters_(kHexBufferSize),
      rawInput_(kHexBufferSize),
      portLister_(&CSerialCom::ListComPorts) {
    // SelectSerialPort overwrites these when the first serial connection starts; a baud rate of 0
    // makes ConnectSerial pick the rate from the settings.
    serial_.SetPortNumber(1);
    serial_.SetDropLf(1);
    serial_.SetCancel(0);
    serial_.SetBaudRate(0);  // unknown until a connection finds it
    ClearDirectory();
}

hcDevice::~hcDevice() {
    ClearDirectory();
    serial_.Close();
    usb_.Close();
}

int hcDevice::IsCompatible(const std::string& identification) {
    (void)identification;
    return 1;
}

bool hcDevice::UsesUsb() const { return hcGetApp().USBEnabled != 0; }

void hcDevice::ShowConnectedDevice() {
    // With no ID the title is left alone; Connect removes a stale mark on failure.
    if (deviceId_.empty()) return;
    hcAppBase& app = hcGetApp();
    const std::string title = app.GetMainWindowTitle();
    // The ID is converted from CP1252 to UTF-8 before it goes into the window title.
    const std::string marked = AddConnectedDeviceMark(title, platform::Cp1252ToUtf8(deviceId_));
    if (marked != title) app.SetMainWindowTitle(marked);
}

int hcDevice::EnsureConnected(int showErrors) {
    hcAppBase& app = hcGetApp();
    // Without auto-detection, or once a detection has succeeded, only the chosen port is tried,
    // and errors are shown as asked.
    if (!app.DeviceAutoDetect || detected_) return Connect(showErrors);
    if (Connect(0)) return 1;
    // Taken before the detection tries the other ports.
    const std::string gonePort = ChosenPortGone();
    if (detectionRunner_) {
        detectionRunner_(*this);
    } else {
        DetectDevice();
    }
    if (!detected_) {
        // The chosen port that went away is the cause; otherwise ports that
        // could not be opened are named with theirs.
        std::string message = "Unable to detect a compatible device";
        if (!gonePort.empty()) {
            message += "\r\r" + PortGoneText(gonePort);
        } else {
            if (!refusedPorts_.empty()) message += "\r\r" + PortRefusedText(refusedPorts_);
            if (!busyPorts_.empty()) message += "\r\r" + PortBusyText(busyPorts_);
        }
        // In this path the warning is shown whatever showErrors says.
        ShowWarning("%s", message.c_str());
        return 0;
    }
    // This saves the USBEnabled and ComPort values that the detection left behind.
    app.SaveSettings();
    return 1;
}

int hcDevice::Connect(int showErrors) {
    // The wait cursor stays for the whole attempt, dialogs included.
    platform::ScopedWaitCursor wait;
    if (ConnectOnce(showErrors)) return 1;
    // No instrument answers: the title no longer names one.
    deviceId_.clear();
    ClearConnectedDeviceMark();
    return 0;
}

int hcDevice::ConnectOnce(int showErrors) {
    const LinkAnswer answer = UsesUsb() ? ConnectUsb() : ConnectSerial(showErrors);
    // Reported means the failure was already shown, so no second warning follows.
    if (answer == LinkAnswer::Reported) return 0;
    std::string identification;
    if (answer == LinkAnswer::Answered) {
        // Over USB the identify exchange decides: an instrument silent on the
        // version still counts; one the model hook refuses never does.
        const LinkAnswer version = QueryVersion(identification);
        if (version == LinkAnswer::Answered || (UsesUsb() && version == LinkAnswer::Silent)) return 1;
    }
    if (showErrors) {
        ShowWarning("Device not available\r\rFor Chronat-G2, KR3100/5100-G3 always disable USB and select COM port");
    }
    // Disconnect also clears detected_, so the next EnsureConnected with auto-detection may detect
    // again.
    Disconnect();
    return 0;
}

hcDevice::LinkAnswer hcDevice::ConnectUsb() {
    if (!usb_.IsOpen()) {
        usb_.SetVendorId(hcGetApp().USBVendorId);
        usb_.SetCancel(0);
        usb_.PurgeInput();
        // This path never returns Reported, so a failed USB open ends in the generic warning of
        // ConnectOnce.
        if (!usb_.Open()) return LinkAnswer::Silent;
    }
    char answer[kIdentifyLineCapacity];
    HoldUsbCommand("B");
    // The held "B" is written by the first report read that ReadLine starts; -1 lets Read use its
    // default time-out.
    return usb_.ReadLine(answer, kIdentifyLineCapacity, -1) ? LinkAnswer::Answered : LinkAnswer::Silent;
}

void hcDevice::SelectSerialPort() {
    // ComPort is a zero-based index into the port list; the port number is that index plus 1.
    const int comPort = hcGetApp().ComPort;
    // The instrument went away since the last exchange: its port is closed
    // and the number looked up anew, where it may have come back.
    serial_.CloseIfLinkLost();
    std::vector<std::string> ports;
    // If the lister fails, the list is empty and DeviceForNumber gets nothing to choose from.
    if (!portLister_ || !portLister_(ports)) ports.clear();
    std::string path = serial_.DeviceForNumber(comPort + 1, ports);
    // Another port chosen while one is open: the next open must take the new one.
    if (path != serial_.GetDevicePath() || comPort + 1 != serial_.GetPortNumber()) serial_.Close();
    serial_.SetPortNumber(comPort + 1);
    serial_.SetDevicePath(path);
}

std::string hcDevice::ChosenPortGone() {
    // "Gone" over USB means the last Open found no device with the vendor ID and product range.
    if (UsesUsb()) return usb_.OpenFoundNone() ? "The USB instrument" : "";
    return serial_.LastPortGone() ? serial_.GetLastOpenName() : "";
}

hcDevice::LinkAnswer hcDevice::IdentifySerial(int showErrors) {
    if (!serial_.Send("B\r", 2)) {
        if (showErrors) ShowWarning("%s", kSendFailed);
        return LinkAnswer::Reported;
    }
    char answer[kIdentifyAnswerBytes];
    // Any four bytes count as an answer; their content is not checked.
    return serial_.Read(answer, kIdentifyAnswerBytes, -1) ? LinkAnswer::Answered : LinkAnswer::Silent;
}

hcDevice::LinkAnswer hcDevice::ConnectSerial(int showErrors) {
    SelectSerialPort();
    // A known rate is kept, so later connections skip the trial below.
    if (serial_.GetBaudRate() != 0) {
        if (!serial_.Open(showErrors)) return LinkAnswer::Reported;
        return IdentifySerial(showErrors);
    }
    // The rate is not known yet: the one rate the settings allow is tried.
    serial_.Close();
    // Only one rate is tried, so a wrong DeviceSlowSerial setting fails the trial.
    serial_.SetBaudRate(hcGetApp().DeviceSlowSerial ? kSlowBaudRate : kFastBaudRate);
    if (!serial_.Open(showErrors)) {
        // The port told why it did not open; no rate was tried.
        serial_.SetBaudRate(0);
        return LinkAnswer::Reported;
    }
    // The trial is quiet; its failure, whether a failed send or silence, is reported by the
    // warning below.
    if (IdentifySerial(0) == LinkAnswer::Answered) return LinkAnswer::Answered;
    serial_.Close();
    if (showErrors) ShowWarning("Unable to auto-detect baud rate, or device is not available");
    serial_.SetBaudRate(0);
    return LinkAnswer::Reported;
}

int hcDevice::GetVersion(std::string& identification) {
    return QueryVersion(identification) == LinkAnswer::Answered ? 1 : 0;
}

hcDevice::LinkAnswer hcDevice::QueryVersion(std::string& identification) {
    identification.clear();
    if (UsesUsb()) {
        // Over USB nothing is sent yet; ReadLine below writes "W" when its first read starts.
        HoldUsbCommand("W");
    } else if (!SendBytes("W", 1)) {
        // This warning is shown even when the caller asked for quiet connection.
        ShowWarning("Can't send data to device (getversion)");
        return LinkAnswer::Silent;
    }
    char line[kVersionLineCapacity] = {};
    // On a missing line, deviceId_ and the title stay as they were.
    if (!ReadLine(line, kVersionLineCapacity)) return LinkAnswer::Silent;
    identification = line;
    if (!IsCompatible(identification)) return LinkAnswer::Reported;
    deviceId_ = identification;
    ShowConnectedDevice();
    return LinkAnswer::Answered;
}

void hcDevice::DetectDevice() {
    hcAppBase& app = hcGetApp();
    std::vector<std::string> ports;
    // The list is taken once; each index tried below selects the same entry when SelectSerialPort
    // lists the ports again.
    if (portLister_) portLister_(ports);

    refusedPorts_.clear();
    busyPorts_.clear();
    serial_.ForgetOpenedDevice();  // each listed port is tried by its place in the list
    app.USBEnabled = 1;
    // portName_ is set before each attempt; the detection dialog's tick message reads it.
    portName_ = "USB";
    PumpMessages();
    if (Connect(0)) {
        detected_ = 1;
        return;
    }
    // Only a USB device that was found but refused is recorded; finding none adds nothing.
    if (usb_.OpenRefused()) refusedPorts_.push_back(portName_);
    app.USBEnabled = 0;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        portName_ = ports[i];
        // If every port fails, USBEnabled stays 0 and ComPort stays at the last index tried.
        app.ComPort = static_cast<int>(i);
        PumpMessages();
        if (Connect(0)) {
            detected_ = 1;
            return;
        }
        // Both tests read the same last open error, so one port can appear in both lists.
        if (IsAccessRefused(serial_.GetLastOpenError())) refusedPorts_.push_back(portName_);
        if (IsPortBusy(serial_.GetLastOpenError())) busyPorts_.push_back(portName_);
    }
}

void hcDevice::Disconnect() {
    detected_ = 0;
    serial_.Close();
    usb_.Close();
}

int hcDevice::GetDirectory() {
    platform::ScopedWaitCursor wait;
    // Errors are shown here, so a failed connection has already told the user why.
    if (!EnsureConnected(1)) return 0;
    if (!SendCommand("d")) {
        ShowWarning("Can't send data to device (getdirectory)");
        return 0;
    }
    recordCount_ = 0;
    // All records are zeroed so that texts from an earlier listing do not remain in fields the new
    // one leaves unset.
    std::fill(directory_.begin(), directory_.end(), hcDirEntry{});
    char line[kVersionLineCapacity];
    for (;;) {
        // A line that does not arrive ends with 0, but the records read so far stay in directory_
        // and recordCount_.
        if (!ReadLine(line, kVersionLineCapacity)) return 0;
        switch (AddDirectoryLine(line, directory_.data(), kDirectoryCapacity, recordCount_)) {
        case hcDirectoryStep::More:
            break;
        case hcDirectoryStep::Done:
            return 1;
        case hcDirectoryStep::LimitExceeded:
            // The first kDirectoryCapacity records are kept and the result still counts as a
            // success.
            ShowWarning("Directory limit of %d exceeded", kDirectoryCapacity);
            return 1;
        }
    }
}

void hcDevice::ClearDirectory() {
    // directory_ is not touched; recordCount_ is shared between the generic directory and the
    // model driver's list.
    recordList_.clear();
    recordCount_ = 0;
}

int hcDevice::SendCommand(const char* text) {
    if (UsesUsb()) {
        // Over USB holding the command cannot fail, so 1 is returned before anything is written.
        HoldUsbCommand(text);
        return 1;
    }
    if (serial_.Send(text, static_cast<int>(std::strlen(text)))) return 1;
    ShowWarning("%s", kSendFailed);
    return 0;
}

void hcDevice::HoldUsbCommand(const char* text) {
    usb_.PurgeInput();
    usb_.SetPendingCommand(text);
}

int hcDevice::SendBytes(const void* data, int length, bool tell) {
    if (UsesUsb()) {
        if (usb_.Write(data, length)) return 1;
        // A set cancel flag means the user stopped the job, so no warning is added.
        if (tell && !usb_.GetCancel()) ShowWarning("%s", kSendFailed);
        return 0;
    }
    if (serial_.Send(data, length)) return 1;
    if (tell) ShowWarning("%s", kSendFailed);
    return 0;
}

int hcDevice::ReadLineFromPort(char* buffer, int capacity) {
    if (UsesUsb()) {
        // The cancel flag is cleared first, so an earlier cancel does not end this line at once.
        usb_.SetCancel(0);
        return usb_.ReadLine(buffer, capacity, kLineTimeoutMs);
    }
    serial_.SetCancel(0);
    return serial_.ReadLine(buffer, capacity, kLineTimeoutMs);
}

int hcDevice::ReadLine(char* buffer, int capacity, int unused) {
    (void)unused;
    return ReadLineFromPort(buffer, capacity);
}

int hcDevice::ReadLine(std::string& text, int unused) {
    (void)unused;
    // A longer line is bounded by the 512-byte buffer; text takes the buffer up to its first NUL.
    char line[kTextLineCapacity] = {};
    const int result = ReadLineFromPort(line, kTextLineCapacity);
    text = line;
    return result;
}

int hcDevice::ReadHex(std::uint8_t* out, unsigned n, int timeoutMs) {
    if (n > kMaxHexBytes) return 0;
    // For n = 2 the wanted count is 4; reading "1A\r\n" keeps 2 characters, then reading "ff"
    // keeps 2 more, and the decoded bytes are 0x1A and 0xFF.
    const unsigned wanted = 2 * n;
    unsigned have = 0;
    while (have < wanted) {
        // have grows by at most missing per pass, so it never passes wanted, and both buffers stay
        // within kHexBufferSize.
        const unsigned missing = wanted - have;
        int read = 0;
        if (UsesUsb()) {
            usb_.SetCancel(0);
            read = usb_.Read(rawInput_.data(), static_cast<int>(missing), timeoutMs);
        } else {
            serial_.SetCancel(0);
            read = serial_.Read(rawInput_.data(), missing, timeoutMs);
        }
        // Characters kept from earlier passes are lost when a read fails.
        if (!read) return 0;
        for (unsigned i = 0; i < missing; ++i) {
            // Bytes up to 0x20 are skipped; other non-hex bytes are kept here and rejected at
            // decoding.
            if (rawInput_[i] > 0x20) hexCharacters_[have++] = rawInput_[i];
        }
    }
    // An n of 0 skips both loops and returns 1.
    for (unsigned i = 0; i < n; ++i) {
        const int high = HexDigit(hexCharacters_[2 * i]);
        const int low = HexDigit(hexCharacters_[2 * i + 1]);
        if (high < 0 || low < 0) return 0;
        out[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return 1;
}

void hcDevice::DiscardInput() {
    if (!UsesUsb()) {
        serial_.PurgeInput();
        return;
    }
    // Over USB, reports that have already arrived are drained too, not only the queued bytes.
    usb_.DrainInput();
}
