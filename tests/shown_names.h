#pragma once
// The places each program shows a shot's file name in, for the table test
// over both programs. Each program's places are built in a source of their
// own, as the two programs' headers cannot meet in one.

#include <functional>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"

namespace shown_names {

// "Grüße €" in a plan's Windows-1252, and as every form shows it.
inline constexpr const char* kPlanText = "Gr\xFC\xDF" "e \x80";
inline constexpr const char* kPlanTextShown = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC";

// One place a name is shown: the text shown there for the program's shot at
// path, which holds the plan's texts as well when planTexts is set. A
// workbook's cell keeps a TAB or CR of the name as that character, as the
// XML does (controlsKept); every other place shows its visible mark.
struct Place {
    const char* where;
    std::function<std::string(const std::string& path)> shown;
    bool planTexts = false;
    bool controlsKept = false;
};

// A program's shot with a plan holding kPlanText, written under a file name
// (its path given back), and the places that show its name.
struct Program {
    std::function<std::string(const std::string& fileName)> writeShot;
    std::vector<Place> places;
};

Program Ostaline(platform::ScriptedUi& ui);
Program Tickwell(platform::ScriptedUi& ui);

// The text of the last message box shown while show ran.
inline std::string Message(platform::ScriptedUi& ui, const std::function<void()>& show) {
    ui.shown.clear();
    show();
    return ui.shown.empty() ? "<no message>" : ui.shown.back().text;
}

// The lines joined, one a line; and the first line holding part.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}
inline std::string Containing(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return line;
    return "<none holds " + part + ">";
}

}  // namespace shown_names
