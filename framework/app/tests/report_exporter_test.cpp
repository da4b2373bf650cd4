#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "framework/app/hcAppBase.h"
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

TEST_F(ReportExporter, AFailingExporterShowsItsExitCode) {
    WriteExporter("exit 3\n");
    EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 0);
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{"Error generating report, error=3"});
}

TEST_F(ReportExporter, AnExporterThatCannotRunIsReported) {
    EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 0);  // missing
    dir_.WriteFile("hcReportExport", "#!/bin/sh\nexit 0\n");  // not executable
    EXPECT_EQ(app_.RunReportExporter("a.xml", "a.pdf"), 0);
    EXPECT_EQ(MessagesShown(), std::vector<std::string>(2, "Unable to generate report"));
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

}  // namespace
