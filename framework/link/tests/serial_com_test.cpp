#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "framework/link/hcPortAccess.h"
#include "framework/link/hcSerialCom.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/simulator/pty_pair.h"

namespace {

// A port on the slave side of a pseudo-terminal; the test plays the
// instrument on the master side. Real time: no fake clock with a pty.
class SerialComTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        com.SetDevicePath(pty.SlavePath());
        com.SetBaudRate(115200);
        com.SetTraceFolder(traceDir.path());
        ASSERT_EQ(com.Open(1), 1);
    }

    // Sends bytes from the instrument and waits until they are in the port's queue.
    void Arrive(const std::string& bytes) {
        int before = com.BytesWaiting();
        ASSERT_TRUE(pty.Write(bytes));
        for (int i = 0; i < 5000 && com.BytesWaiting() < before + static_cast<int>(bytes.size()); ++i) {
            usleep(1000);
        }
    }

    std::string Trace() { return testsupport::ReadFile(traceDir / "serial.txt"); }

    platform::ScopedScriptedUi ui;
    testsupport::PtyPair pty;
    testsupport::TempDir traceDir;
    CSerialCom com;
};

TEST_F(SerialComTest, SendReachesTheInstrumentAndReadTakesExactlyTheCount) {
    Arrive("stale");  // purged by the send: a reply holds only bytes after the command
    ASSERT_EQ(com.Send("B\r", 2), 1);
    EXPECT_EQ(pty.Read(2, 2000), "B\r");
    ASSERT_TRUE(pty.Write("OK\r\nMORE"));

    char reply[5] = {};
    ASSERT_EQ(com.Read(reply, 4, -1), 1);
    EXPECT_STREQ(reply, "OK\r\n");
    EXPECT_EQ(com.Read(reply, 0, 0), 1);  // nothing wanted: success at once
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(SerialComTest, LongSendGoesOutWholeInChunks) {
    std::string hex(512, 'A');
    ASSERT_EQ(com.Send(hex.data(), static_cast<int>(hex.size())), 1);
    EXPECT_EQ(pty.Read(hex.size(), 5000), hex);
    EXPECT_EQ(com.Send("", 0), 1);
}

// A read sleeps on the port between looks: bytes that come in pieces while
// it waits wake it each time, and it ends with the last piece.
TEST_F(SerialComTest, ReadWaitsForBytesThatComeInPieces) {
    std::thread instrument([this] {
        for (const char* piece : {"AB", "C", "DE"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ASSERT_TRUE(pty.Write(piece));
        }
    });
    char reply[6] = {};
    EXPECT_EQ(com.Read(reply, 5, 60000), 1);
    instrument.join();
    EXPECT_STREQ(reply, "ABCDE");
    unsigned got = 0;
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ASSERT_TRUE(pty.Write("F"));
    });
    EXPECT_EQ(com.ReadSome(reply, 4, &got), 1);
    late.join();
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(reply[0], 'F');
}

TEST_F(SerialComTest, TimeOutKeepsThePartialBytes) {
    Arrive("AB");
    char reply[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(com.Read(reply, 4, 200), 0);
    EXPECT_EQ(std::string(reply, 4), "ABxx");
}

// A time-out of 0 asks for what already waits, without waiting for more.
TEST_F(SerialComTest, NoTimeOutStillTakesWhatWaits) {
    Arrive("CDE");
    char reply[4] = {};
    EXPECT_EQ(com.Read(reply, 2, 0), 1);
    EXPECT_STREQ(reply, "CD");
    EXPECT_EQ(com.Read(reply, 2, 0), 0);
    EXPECT_EQ(reply[0], 'E');
}

// A device that vanishes (the far end of the pseudo-terminal closes): reads
// fail at once instead of waiting out their time-out.
TEST_F(SerialComTest, AHungUpPortFailsItsReadsAtOnce) {
    EXPECT_FALSE(com.LinkLost());
    pty.Cut();
    char reply[4] = {};
    EXPECT_EQ(com.Read(reply, 4, 600000), 0);
    EXPECT_EQ(com.ReadLine(reply, sizeof reply, 600000), 0);
    EXPECT_TRUE(com.LinkLost());
    com.Close();
    EXPECT_FALSE(com.LinkLost());
}

TEST_F(SerialComTest, CancelFlagSetByAnEventEndsTheRead) {
    bool ran = false;
    ui->Post([&] {
        ran = true;
        com.SetCancel(1);
    });
    char reply[4];
    EXPECT_EQ(com.Read(reply, 4, 60000), 0);
    EXPECT_TRUE(ran);
    unsigned got = 99;
    EXPECT_EQ(com.ReadSome(reply, 4, &got), 0);
    EXPECT_EQ(got, 0u);

    com.SetCancel(0);
    ui->Post([&] { com.Close(); });  // a handler run during the wait closes the port
    EXPECT_EQ(com.Read(reply, 4, 60000), 0);
}

TEST_F(SerialComTest, ReadLineRules) {
    struct Case {
        std::string sent;
        int capacity;
        int dropLf;
        int result;
        std::string line;
        std::string left;  // what a following read still finds
    };
    const Case cases[] = {
        {"KR-5100 G3\r\nX", 64, 1, 1, "KR-5100 G3", "X"},
        {std::string("A\0B\r\n", 5), 64, 1, 1, "A B", ""},  // NUL shown as a blank
        {"AB\r\nX", 64, 0, 1, "AB", "\nX"},                // LF kept when the flag is off
        {"ABCDEFG\r\n", 5, 1, 0, "ABCD", "EFG\r\n"},       // overlong line refused
        {"\r\n", 8, 1, 1, "", ""},
        {"\r\nX", 1, 1, 1, "", "X"},                     // room for the empty line only
        {"A\r\n", 1, 1, 0, "", "\r\n"},                  // a byte without room is refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        com.SetDropLf(c.dropLf);
        com.PurgeInput();
        Arrive(c.sent);
        char line[64];
        std::memset(line, '#', sizeof line);
        EXPECT_EQ(com.ReadLine(line, c.capacity), c.result);
        EXPECT_STREQ(line, c.line.c_str());
        std::string left(c.left.size(), '\0');
        if (!left.empty()) {
            EXPECT_EQ(com.Read(left.data(), static_cast<unsigned>(left.size()), 500), 1);
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(com.BytesWaiting(), 0);
    }
}

TEST_F(SerialComTest, ReadSomeTakesWhatCameAndIsContentWithSilence) {
    Arrive("G");
    char reply[4] = {};
    unsigned got = 0;
    ASSERT_EQ(com.ReadSome(reply, 4, &got), 1);
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(reply[0], 'G');

    got = 99;
    EXPECT_EQ(com.ReadSome(reply, 4, &got), 1);  // a silent line after 2 s
    EXPECT_EQ(got, 0u);
}

TEST_F(SerialComTest, TraceMarksEachChangeOfDirection) {
    ASSERT_EQ(com.Send("B\r", 2), 1);
    ASSERT_EQ(com.Send("W", 1), 1);
    Arrive("OK");
    char reply[2];
    ASSERT_EQ(com.Read(reply, 2, 1000), 1);
    ASSERT_EQ(com.Send("d", 1), 1);
    com.Close();
    EXPECT_EQ(Trace(), "+++\nSEND:B\rSEND:W+++\nOK+++\nSEND:d");

    // Reopening starts the file anew; the direction is kept, so no "+++" here.
    ASSERT_EQ(com.Open(1), 1);
    ASSERT_EQ(com.Send("W", 1), 1);
    com.Close();
    EXPECT_EQ(Trace(), "SEND:W");
}

TEST_F(SerialComTest, TraceHoldsEachExchangeWhileThePortIsOpen) {
    // A program that hangs or dies leaves a trace up to its last exchange.
    ASSERT_EQ(com.Send("B\r", 2), 1);
    EXPECT_EQ(Trace(), "+++\nSEND:B\r");
    Arrive("OK");
    char reply[2];
    ASSERT_EQ(com.Read(reply, 2, 1000), 1);
    EXPECT_EQ(Trace(), "+++\nSEND:B\r+++\nOK");
}

TEST(SerialComTrace, NoTraceWithoutTheFolderAndNeverThroughALink) {
    platform::ScopedScriptedUi ui;
    testsupport::PtyPair pty;
    testsupport::TempDir dir;
    ASSERT_TRUE(pty.ok());
    std::string target = dir / "elsewhere";
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(target.c_str(), (dir / "linked").c_str()), 0);
    std::string fileTarget = dir.WriteFile("victim/serial-target.txt", "keep");
    ASSERT_EQ(::symlink(fileTarget.c_str(), (dir / "victim/serial.txt").c_str()), 0);

    for (const std::string& folder : {dir / "missing", dir / "linked", dir / "victim"}) {
        SCOPED_TRACE(folder);
        CSerialCom com;
        com.SetDevicePath(pty.SlavePath());
        com.SetBaudRate(115200);
        com.SetTraceFolder(folder);
        ASSERT_EQ(com.Send("B\r", 2), 1);
        com.Close();
    }
    EXPECT_EQ(testsupport::ReadFile(fileTarget), "keep");
    EXPECT_EQ(testsupport::ReadFile(target + "/serial.txt"), "");
    EXPECT_EQ(::access((dir / "missing").c_str(), F_OK), -1);
    EXPECT_TRUE(ui->shown.empty());
}

TEST(SerialComOpen, FailuresAreShownOnlyWhenAsked) {
    platform::ScopedScriptedUi ui;
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());

    CSerialCom com;
    com.SetDevicePath("/nonexistent/ttyX");
    com.SetBaudRate(115200);
    EXPECT_EQ(com.Open(0), 0);
    EXPECT_TRUE(ui->shown.empty());
    char byte;
    EXPECT_EQ(com.Read(&byte, 1, 10), 0);  // the implicit open shows its message
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Can't open com port for device /nonexistent/ttyX\r\r" + PortGoneText("/nonexistent/ttyX"));

    com.SetDevicePath(pty.SlavePath());
    com.SetBaudRate(0);  // rate not yet known
    EXPECT_EQ(com.Open(1), 0);
    EXPECT_EQ(ui->shown.back().text, "Can't initialize com port");
    EXPECT_FALSE(com.IsOpen());

    com.SetBaudRate(19200);
    ASSERT_EQ(com.Open(1), 1);
    com.SetBaudRate(115200);
    EXPECT_EQ(com.Open(1), 1);  // already open: not reconfigured, still success

    if (::geteuid() != 0) {  // exclusive use does not bind the superuser
        CSerialCom second;
        second.SetDevicePath(pty.SlavePath());
        second.SetBaudRate(115200);
        EXPECT_EQ(second.Open(0), 0);
    }
}

TEST(SerialComOpen, PortNumberBeyondTheSystemListOpensNothing) {
    platform::ScopedScriptedUi ui;
    CSerialCom com;
    com.SetPortNumber(4000);
    com.SetBaudRate(115200);
    EXPECT_EQ(com.Open(1), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Can't open com port for device serial port 4000\r\r" + PortGoneText("serial port 4000"));
}

}  // namespace
