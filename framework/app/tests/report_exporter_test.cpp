#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcPaths.h"
#include "platform/process/process.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"

namespace {

using testsupport::ReadFile;

class ReportApp : public hcAppBase {
public:
    ReportApp() : hcAppBase("Ostaline") {}
    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    std::string GetReportSchemaName() override { return "ostareport.xsd"; }
};

// An application whose install folder is a fresh folder; each test writes the
// exporter there as a small shell script.
class ReportExporter : public testing::Test {
protected:
    void SetUp() override {
        store_.WriteString("Settings", "InstallDir", dir_.path());
        app_.LoadSettings();
    }
    void WriteExporter(const std::string& body) {
        std::string path = dir_.WriteFile("hcReportExport", "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
    }
    std::vector<std::string> MessagesShown() {
        std::vector<std::string> texts;
        for (const auto& shown : ui_->shown) {
            EXPECT_EQ(shown.caption, "Ostaline");
            texts.push_back(shown.text);
        }
        return texts;
    }

    testsupport::TempDir dir_;
    platform::MemorySettingsStore store_;
    platform::ScopedSettings useStore_{store_};
    platform::ScopedScriptedUi ui_;
    ReportApp app_;
};

TEST_F(ReportExporter, SuccessPassesTheFourPathsEachAsItStands) {
    WriteExporter("for a in \"$@\"; do printf '%s|\\n' \"$a\"; done > '" + dir_ / "args" + "'\n");
    const std::string xml = dir_ / "My \"best\" test's $HOME.xml";
    const std::string pdf = dir_ / "Report/a b;c*.pdf";
    EXPECT_EQ(app_.RunReportExporter(xml, pdf), 1);
    EXPECT_EQ(ReadFile(dir_ / "args"), dir_ / "ostareport.mrt|\n" + dir_ / "ostareport.xsd|\n" +
                                           xml + "|\n" + pdf + "|\n");
    EXPECT_TRUE(MessagesShown().empty());
}

// The exit code, with what the exporter's codes mean; a code of its own
// unknown stands alone.
TEST_F(ReportExporter, AFailingExporterShowsItsExitCodeAndItsMeaning) {
    WriteExporter("exit \"$(cat '" + dir_ / "code" + "')\"\n");
    const std::pair<const char*, const char*> cases[] = {
        {"3", "Error generating report, error=3: the report template is malformed"},
        {"6", "Error generating report, error=6: a graph page picture cannot be read, the report lacks it"},
        {"42", "Error generating report, error=42"},
    };
    for (const auto& [code, message] : cases) {
        dir_.WriteFile("code", code);
        EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 0);
        EXPECT_EQ(MessagesShown().back(), message);
    }
}

TEST_F(ReportExporter, AnExporterThatCannotRunIsReportedWithItsPathAndWhy) {
    EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 0);  // missing
    dir_.WriteFile("hcReportExport", "#!/bin/sh\nexit 0\n");  // not executable
    EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 0);
    const std::string start = "Unable to generate report: the report exporter " + dir_ / "hcReportExport" +
                              " cannot be started: ";
    EXPECT_EQ(MessagesShown(), (std::vector<std::string>{start + "No such file or directory",
                                                          start + "Permission denied"}));
}

TEST_F(ReportExporter, KeepsTheUserInterfaceLiveWhileWaiting) {
    // The exporter waits for a file that only the last of many events writes,
    // so it ends only if events are dispatched during the wait.
    const std::string go = dir_ / "go";
    WriteExporter("while [ ! -e '" + go + "' ]; do sleep 0.01; done\n");
    const int events = 30;
    int ran = 0;
    for (int i = 0; i < events; ++i) {
        ui_->Post([&, i] {
            ++ran;
            if (i == events - 1) dir_.WriteFile("go", "");
        });
    }
    app_.ExporterTimeoutMs = 60000;  // a fault here fails instead of hanging
    EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 1);
    EXPECT_EQ(ran, events);
}

TEST_F(ReportExporter, AHungExporterIsEndedAtTheTimeOut) {
    const std::string pidFile = dir_ / "pid";
    WriteExporter("echo $$ > '" + pidFile + "'\nsleep 60\n");
    app_.ExporterTimeoutMs = 200;
    EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 0);
    ASSERT_EQ(MessagesShown().size(), 1u);
    EXPECT_EQ(MessagesShown()[0].rfind("Unable to generate report", 0), 0u);
    std::string pid = ReadFile(pidFile);
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(kill(std::stoi(pid), 0), 0);  // ended and reaped
}

// Run again in a mount namespace of its own with an empty /proc, from
// another folder: the program's folder is still the test program's own.
TEST(ProgramFolder, IsFoundWithoutProc) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers read their options, and the leak check its threads, from
    // /proc: a copy without it fails at its exit whatever the program did.
    GTEST_SKIP() << "the address sanitizer needs /proc";
#endif
    if (const char* expected = std::getenv("HC_EXPECTED_PROGRAM_FOLDER")) {
        ASSERT_FALSE(std::filesystem::exists("/proc/self/exe"));
        EXPECT_EQ(GetProgramFolder(), expected);
        return;
    }
    platform::ChildProcess probe;
    if (!probe.Start("/usr/bin/unshare", {"unshare", "-r", "-m", "true"}) ||
        probe.Wait(10000) != platform::ChildProcess::State::Exited || probe.ExitCode() != 0) {
        GTEST_SKIP() << "no user and mount namespaces to hide /proc in";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    platform::ChildProcess hidden;
    ASSERT_TRUE(hidden.Start("/usr/bin/unshare",
                             {"unshare", "-r", "-m", "sh", "-c",
                              "mount -t tmpfs none /proc && cd / && exec \"$0\" "
                              "--gtest_filter=ProgramFolder.IsFoundWithoutProc",
                              self},
                             {"HC_EXPECTED_PROGRAM_FOLDER=" + GetFolderOfPathWithSlash(self)}));
    ASSERT_EQ(hidden.Wait(60000), platform::ChildProcess::State::Exited);
    EXPECT_EQ(hidden.ExitCode(), 0);
}

}  // namespace
