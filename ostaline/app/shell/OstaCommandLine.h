#pragma once
// Ostaline's command line. Starting the program does not open anything: a
// bare file name is ignored. Only these switches act:
//   --open FILE              open FILE as a document (how a file manager opens a .dat)
//   --print FILE             open FILE, print it, and end
//   --print-to FILE PRINTER  the same on the named printer
// A switch without its arguments is a usage error, and a file the switch
// cannot open ends the start as well: the program tells so in one message
// and ends with exit status 1 instead of starting. Of several switches the
// last counts.

#include <string>
#include <vector>

struct OstaCommandLine {
    enum class ShellCommand { Nothing, Open, Print, PrintTo, Usage };

    ShellCommand shellCommand = ShellCommand::Nothing;
    std::string fileName;
    std::string printerName;  // for PrintTo
    std::string usageError;   // for Usage: what is missing
};

// args as main receives them: the program first.
OstaCommandLine ParseOstaCommandLine(const std::vector<std::string>& args);

// The message when a print from the command line printed nothing: no printer
// of the name given (no default printer when none was named), or a document
// that has nothing to print or could not be printed.
std::string PrintFailureText(const OstaCommandLine& commandLine, bool noPrinter);

// The one message when the file of a switch could not be opened: the file,
// then the reasons the opening gave, each on its own line.
std::string OpenFailureText(const std::string& fileName, const std::vector<std::string>& reasons);
