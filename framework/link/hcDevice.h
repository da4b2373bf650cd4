#pragma once
// hcDevice: the instrument link. It owns both transports, the USB HID port and
// the serial port, and picks one for every exchange by the application's
// USBEnabled setting. On top of them it gives the protocol code a few
// primitives: connect and identify the instrument, send a command, send raw
// bytes, read a line, read hex-coded bytes. It finds the instrument when the
// user lets it (detection over USB, then over every serial port of the
// system), checks the identification through a model hook (IsCompatible),
// and marks the connected instrument in the main window's title.
//
// It also keeps two listings of the instrument's memory: its own generic
// directory ("d", GetDirectory) and the record list that a model driver fills
// (DeviceDirEntry rows).
//
// Results are 1 for success and 0 for failure unless said otherwise. The
// instrument's answers are never trusted: texts are cut to their fields and
// hex reads are bounded by the link's buffers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/link/DeviceDirEntry.h"
#include "framework/link/hcHidCom.h"
#include "framework/link/hcSerialCom.h"

// One record of the instrument's generic directory; texts NUL-terminated.
struct hcDirEntry {
    int recordNumber;
    char date[40];
    int tests;
    char company[40];
    char station[40];
    char circuit[40];
    char manufacturer[40];
    char model[40];
    char serialNumber[40];
    char kVA[40];
    char operatorName[80];
    char knee[40];
};

// Where a directory listing stands after one more line.
enum class hcDirectoryStep { More, Done, LimitExceeded };

// Adds one line of the "d" listing to the directory (records in entries[0..],
// count the records started). Bytes 0xFF read as blanks; "DONE" in any case
// ends the listing; '#' starts a record; a line whose third character is '/'
// is the date; KEY=VALUE lines fill the known keys. Values longer than their
// field are cut to it.
hcDirectoryStep AddDirectoryLine(std::string line, hcDirEntry* entries, int capacity, int& count);

// A number in an instrument listing: its leading decimal figures (after
// blanks and a sign), 0 when there are none, kept within int.
int ListingNumber(const char* text);

// The title with "        [Connected Device: <id>]" appended in place of a
// mark it had; unchanged when the id is empty unless markEmptyId is set.
std::string AddConnectedDeviceMark(const std::string& title, const std::string& deviceId, bool markEmptyId = false);
// The title without its "[Connected Device: ...]" mark and the blanks before it.
std::string RemoveConnectedDeviceMark(const std::string& title);
// Takes the mark out of the main window's title: no instrument is connected.
void ClearConnectedDeviceMark();

// The message of a send that failed.
inline constexpr char kSendFailedMessage[] = "Can't send data to device";
// The message of a listing of records (tests, plans, shots) that did not end
// as the protocol ends one: the link was cut or the device fell silent, so
// what came is no list of what it holds. device names it ("device", "timer").
std::string ListingFailedText(const std::string& records, const std::string& device);

class hcDevice {
public:
    static constexpr int kDirectoryCapacity = 100;
    static constexpr int kHexBufferSize = 65536;
    // The most bytes one ReadHex takes: its 2n characters must fit the buffer.
    static constexpr unsigned kMaxHexBytes = kHexBufferSize / 2;
    static constexpr int kFastBaudRate = 115200;
    static constexpr int kSlowBaudRate = 19200;
    static constexpr int kIdentifyAnswerBytes = 4;
    static constexpr int kLineTimeoutMs = 5000;        // ReadLine, for each byte
    static constexpr int kVersionLineCapacity = 260;
    static constexpr int kIdentifyLineCapacity = 259;  // the USB answer to "B"
    static constexpr int kTextLineCapacity = 512;      // ReadLine's text form

    hcDevice();
    virtual ~hcDevice();
    hcDevice(const hcDevice&) = delete;
    hcDevice& operator=(const hcDevice&) = delete;

    // The model hook: 1 when the identification names an instrument this
    // program serves. The base accepts every identification.
    virtual int IsCompatible(const std::string& identification);
    // Puts the device ID into the main window's title, in place of the
    // device it named before.
    virtual void ShowConnectedDevice();
    // The generic directory ("d"): 1 when it ended with "DONE" or hit the limit.
    virtual int GetDirectory();
    // Tries USB and then each serial port with quiet connections; on the first
    // answer sets the detected flag and the application's USBEnabled and ComPort.
    // Ports the user may not open are kept, so that the failure names them.
    virtual void DetectDevice();

    // The entry point of every instrument job: 1 when an instrument answers.
    // With DeviceAutoDetect it may run the detection (through the detection
    // runner) and then saves the settings it chose.
    int EnsureConnected(int showErrors);
    // Identify ("B" or "B\r") and version ("W"); 1 when the instrument answered
    // both and IsCompatible accepted its identification. Over USB the identify
    // answer decides: an instrument silent on the version is connected too,
    // but one whose identification IsCompatible refuses never is. On failure
    // the device ID is cleared and the title names no device.
    int Connect(int showErrors);
    // "W": 1 when a line was read and IsCompatible accepted it. The device ID
    // changes only with a line read whole.
    int GetVersion(std::string& identification);
    // Clears the detected flag and closes both ports (and the serial trace).
    void Disconnect();

    // Frees the record list; the record count becomes 0.
    void ClearDirectory();
    // USB: stores the text as the pending command (written by the next read)
    // and forgets bytes left over from earlier answers; serial: sends it now
    // ("Can't send data to device" on failure), the port discarding unread input.
    int SendCommand(const char* text);
    // Sends now on either port; "Can't send data to device" on failure (over
    // USB not when the port's cancel flag is set). With tell false a failure
    // is only returned: a caller that sends many bytes says it once itself.
    int SendBytes(const void* data, int length, bool tell = true);
    // One CR-ended line, each byte within kLineTimeoutMs.
    int ReadLine(std::string& text, int unused = 0);
    int ReadLine(char* buffer, int capacity, int unused = 0);
    // n bytes sent as 2n hex characters (either case; blanks, CR, LF and
    // control bytes anywhere are skipped), each read within timeoutMs. 0 when
    // they did not arrive, when a character is not hexadecimal, or when n is
    // above kMaxHexBytes.
    int ReadHex(std::uint8_t* out, unsigned n, int timeoutMs);
    // Drops what the port in use has received and not yet handed out, so the
    // next read starts with what the instrument sends after this.
    void DiscardInput();

    bool UsesUsb() const;
    CHidCom& UsbPort() { return usb_; }
    CSerialCom& SerialPort() { return serial_; }

    const std::string& GetDeviceId() const { return deviceId_; }
    int IsDetected() const { return detected_; }
    // "USB" or the serial port the detection is trying.
    const std::string& GetPortName() const { return portName_; }

    int GetRecordCount() const { return recordCount_; }
    const hcDirEntry* GetDirectoryEntries() const { return directory_.data(); }
    const std::vector<DeviceDirEntry>& RecordList() const { return recordList_; }

    // How EnsureConnected runs the detection. By default DetectDevice runs
    // directly; the GUI program installs one that shows dlgDeviceDetect.
    using DetectionRunner = std::function<void(hcDevice&)>;
    void SetDetectionRunner(DetectionRunner runner) { detectionRunner_ = std::move(runner); }
    // Where the serial port list comes from; by default CSerialCom::ListComPorts.
    // The stored ComPort n selects entry n of this list.
    using PortLister = std::function<int(std::vector<std::string>&)>;
    void SetPortLister(PortLister lister) { portLister_ = std::move(lister); }

protected:
    // For a model driver's listing: the rows it reads.
    std::vector<DeviceDirEntry>& MutableRecordList() { return recordList_; }
    void SetRecordCount(int count) { recordCount_ = count; }

private:
    // How the identify exchange went: answered, no answer (Connect reports
    // it), or a failure already reported (Connect returns 0 at once).
    enum class LinkAnswer { Answered, Silent, Reported };
    int ConnectOnce(int showErrors);
    LinkAnswer ConnectUsb();
    // Holds the command for the next USB read. Bytes still queued from an
    // earlier answer are dropped first: otherwise that read is served from
    // them, takes them for this command's answer and never sends the command.
    void HoldUsbCommand(const char* text);
    LinkAnswer ConnectSerial(int showErrors);
    // Points the serial port at the device of the application's ComPort: the
    // device that number opened last while it is there, else the one the
    // port list gives (CSerialCom::DeviceForNumber).
    void SelectSerialPort();
    // After a connection failed: the port the user chose when it went away
    // (unplugged, switched off); empty when it is there.
    std::string ChosenPortGone();
    // Sends "B\r" and reads the four-byte answer; shows a failed send when asked.
    LinkAnswer IdentifySerial(int showErrors);
    // The version exchange: Answered when the model hook accepted the line,
    // Silent when no line came, Reported when the hook refused it.
    LinkAnswer QueryVersion(std::string& identification);
    int ReadLineFromPort(char* buffer, int capacity);

    std::string deviceId_;
    int recordCount_ = 0;
    std::vector<hcDirEntry> directory_;
    std::vector<DeviceDirEntry> recordList_;
    CHidCom usb_;
    CSerialCom serial_;
    std::vector<std::uint8_t> hexCharacters_;
    std::vector<std::uint8_t> rawInput_;
    int detected_ = 0;
    std::string portName_;
    // The ports the last detection could not open for want of permission.
    std::vector<std::string> refusedPorts_;
    std::vector<std::string> busyPorts_;  // ports another program held at the last detection
    DetectionRunner detectionRunner_;
    PortLister portLister_;
};
