/*
 * Checks ParseOstaCommandLine against a table of argument lists, each starting with the program's
 * name, and the command, file, printer and usage error each list must give.
 */
#include <gtest/gtest.h>

#include "ostaline/app/shell/OstaCommandLine.h"

namespace {

using Command = OstaCommandLine::ShellCommand;

TEST(OstaCommandLineTest, OnlyTheSwitchesAct) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        std::string file;
        std::string printer;
        // Empty by default, so rows that parse cleanly give four fields and only Usage rows name a
        // message.
        std::string usageError = {};
    };
    // Only switches act: a bare name gives Nothing, stray names are passed over, a later switch
    // wins (--open a.dat --print b.dat gives Print b.dat), and a switch short of its arguments
    // makes the whole line Usage with empty names.
    const Case cases[] = {
        {{"Ostaline"}, Command::Nothing, "", ""},
        {{"Ostaline", "somefile.dat"}, Command::Nothing, "", ""},
        {{"Ostaline", "--open", "/t/a shot.dat"}, Command::Open, "/t/a shot.dat", ""},
        {{"Ostaline", "--open"}, Command::Usage, "", "", "--open needs the name of the file."},
        {{"Ostaline", "--print"}, Command::Usage, "", "", "--print needs the name of the file."},
        {{"Ostaline", "--print", "a.dat"}, Command::Print, "a.dat", ""},
        {{"Ostaline", "--print-to", "a.dat", "office"}, Command::PrintTo, "a.dat", "office"},
        {{"Ostaline", "--print-to", "a.dat"}, Command::Usage, "", "",
         "--print-to needs the name of the file and the name of the printer."},
        {{"Ostaline", "--print-to", "a.dat", "office", "--open"}, Command::Usage, "", "",
         "--open needs the name of the file."},
        {{"Ostaline", "x.dat", "--open", "b.dat", "y.dat"}, Command::Open, "b.dat", ""},
        {{"Ostaline", "--open", "a.dat", "--print", "b.dat"}, Command::Print, "b.dat", ""},
    };
    for (const Case& c : cases) {
        OstaCommandLine line = ParseOstaCommandLine(c.args);
        // Streamed onto every failed expectation, so a failure names its row.
        std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(line.shellCommand, c.command) << shown;
        EXPECT_EQ(line.fileName, c.file) << shown;
        EXPECT_EQ(line.printerName, c.printer) << shown;
        EXPECT_EQ(line.usageError, c.usageError) << shown;
    }
}

}  // namespace
