/*
 * Parses the plain-text layout description into a Template. ParseTemplate reads the text line by
 * line: SplitWords cuts a line into words, ParseStatement applies one statement, and the first
 * problem stops the parse with a message naming the line. Statements fill a local Template that
 * starts from its defaults, so out is changed only on success and any setting never written keeps
 * its default. A repeated setting overwrites the earlier one, except section, which appends.
 * ReadTemplate puts the file path in front of any message.
 */
#include "tools/hcReportExport/report_template.h"

#include <charconv>
#include <sstream>

#include "tools/hcReportExport/file_read.h"

namespace report {

namespace {

// Splits a line into words; a word in double quotes may hold blanks. Returns
// false for an unclosed quote. A '#' outside quotes ends the line.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // '\r' counts as a blank, so files with CRLF line ends parse the same as LF files.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return false;
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // An unquoted word ends only at a blank, so a quote or '#' inside it belongs to the
            // word: a#b is one word.
            std::size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// A positive number in the C locale.
bool ParsePoints(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    // from_chars parses in the C locale whatever the global locale is. The check rejects trailing
    // characters ("12pt") and leading blanks or '+'. It accepts 0 up to, but not including, 10000.
    // NaN and infinity fail the range test.
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0.0 && value < 10000.0;
}

bool ParseRole(const std::string& word, FontRole& role) {
    // The names must stay in FontRole's order, because the index is cast straight to the enum.
    static const char* const names[kFontRoleCount] = {"title", "heading", "label", "text", "small"};
    for (int i = 0; i < kFontRoleCount; ++i)
        if (word == names[i]) {
            role = static_cast<FontRole>(i);
            return true;
        }
    return false;
}

bool ParseSectionKind(const std::string& word, SectionKind& kind) {
    static const std::pair<const char*, SectionKind> names[] = {
        {"header", SectionKind::Header},     {"summary", SectionKind::Summary}, {"testplan", SectionKind::TestPlan},
        {"contacts", SectionKind::Contacts}, {"travel", SectionKind::Travel},   {"images", SectionKind::Images}};
    for (const auto& [name, value] : names)
        if (word == name) {
            kind = value;
            return true;
        }
    return false;
}

// One statement; an empty message means it was understood.
std::string ParseStatement(const std::vector<std::string>& w, Template& t) {
    // The caller passes only non-empty word lists, so w[0] exists.
    const std::string& key = w[0];
    if (key == "page") {
        if (w.size() != 2 || w[1] != "letter") return "only \"page letter\" is supported";
    } else if (key == "margins") {
        // A bad later number can leave earlier margins already written into t; the caller then
        // discards the whole Template.
        if (w.size() != 5 || !ParsePoints(w[1], t.marginLeft) || !ParsePoints(w[2], t.marginTop) ||
            !ParsePoints(w[3], t.marginRight) || !ParsePoints(w[4], t.marginBottom))
            return "margins needs four numbers: left top right bottom";
        // Measured against the default US Letter size, since only "page letter" is accepted.
        // Example: on 612 pt wide paper, left and right must total less than 306, so 150 and 160
        // are refused.
        if (t.marginLeft + t.marginRight >= t.pageWidth / 2 || t.marginTop + t.marginBottom >= t.pageHeight / 2)
            return "the margins leave too little of the page";
    } else if (key == "font") {
        FontRole role;
        FontDef font;
        // The size passes ParsePoints first and then the 4 to 72 range; an empty quoted family is
        // refused.
        if (w.size() != 5 || !ParseRole(w[1], role) || (w[3] != "regular" && w[3] != "bold") ||
            !ParsePoints(w[4], font.size) || font.size < 4.0 || font.size > 72.0 || w[2].empty())
            return "font needs a role, a family, regular or bold, and a size from 4 to 72";
        font.family = w[2];
        font.bold = w[3] == "bold";
        // A later font line for the same role replaces the earlier one.
        t.fonts[static_cast<int>(role)] = font;
    } else if (key == "logo") {
        if (w.size() != 3 || !ParsePoints(w[1], t.logoWidth) || !ParsePoints(w[2], t.logoHeight))
            return "logo needs a width and a height";
    } else if (key == "title") {
        if (w.size() != 2) return "title needs one text";
        t.title = w[1];
    } else if (key == "section") {
        SectionKind kind;
        if (w.size() != 3 || !ParseSectionKind(w[1], kind)) return "section needs a known name and a title";
        // The same kind may appear more than once; each line adds its own entry, printed in file
        // order.
        t.sections.push_back({kind, w[2]});
    } else {
        return "unknown statement \"" + key + "\"";
    }
    return {};
}

}  // namespace

bool ParseTemplate(const std::string& text, Template& out, std::string& error) {
    Template result;
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> words;
    // number counts every line, blank and comment lines too, so messages match the line numbers in
    // the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string problem;
        if (!SplitWords(line, words))
            problem = "unclosed quote";
        else if (!words.empty())
            problem = ParseStatement(words, result);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    // A text with no section line, an empty file included, is refused even when every line parsed.
    if (result.sections.empty()) {
        error = "no section is listed";
        return false;
    }
    out = std::move(result);
    return true;
}

bool ReadTemplate(const std::string& path, Template& out, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text, error)) return false;
    if (!ParseTemplate(text, out, error)) {
        // Only parse messages get the path in front; ReadWholeFile's message is passed on as it
        // is.
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace report
