/*
 * Turns the program's arguments into one shell command and builds the failure messages shown at
 * start-up. The parser walks the arguments after the program name. A switch with enough arguments
 * after it replaces any earlier result, so the last one counts. A switch that lacks them returns a
 * usage error at once. Other arguments are skipped.
 */
#include "ostaline/app/shell/OstaCommandLine.h"

#include "platform/text/cp1252.h"

OstaCommandLine ParseOstaCommandLine(const std::vector<std::string>& args) {
    OstaCommandLine result;
    // Counts the arguments after position at; with four arguments and at 2, one is left, so a
    // --print-to there falls to the usage error.
    auto argumentsLeft = [&](std::size_t at) { return args.size() - at - 1; };
    for (std::size_t at = 1; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg == "--open" && argumentsLeft(at) >= 1) {
            result = {OstaCommandLine::ShellCommand::Open, args[at + 1], {}, {}};
            at += 1;
        } else if (arg == "--print" && argumentsLeft(at) >= 1) {
            result = {OstaCommandLine::ShellCommand::Print, args[at + 1], {}, {}};
            at += 1;
        } else if (arg == "--print-to" && argumentsLeft(at) >= 2) {
            result = {OstaCommandLine::ShellCommand::PrintTo, args[at + 1], args[at + 2], {}};
            at += 2;
        } else if (arg == "--open" || arg == "--print") {
            // Reached only when the switch above lacked its file.
            return {OstaCommandLine::ShellCommand::Usage, {}, {}, arg + " needs the name of the file."};
        } else if (arg == "--print-to") {
            return {OstaCommandLine::ShellCommand::Usage, {}, {},
                    "--print-to needs the name of the file and the name of the printer."};
        }
        // Anything else, a bare file name included, does nothing.
    }
    return result;
}

std::string PrintFailureText(const OstaCommandLine& commandLine, bool noPrinter) {
    const std::string what = "Unable to print " + platform::NameForDisplay(commandLine.fileName);
    if (!noPrinter) return what + ".";
    if (commandLine.printerName.empty()) return what + ": no default printer is set up.";
    return what + ": there is no printer named \"" + commandLine.printerName + "\".";
}

std::string OpenFailureText(const std::string& fileName, const std::vector<std::string>& reasons) {
    std::string text = "Unable to open " + platform::NameForDisplay(fileName);
    // Each reason follows a blank line.
    for (const std::string& reason : reasons) text += "\r\r" + reason;
    return text;
}
