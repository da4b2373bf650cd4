#pragma once
// File names beyond ASCII, as a file system hands them over, and the text
// every form shows and writes for each (the name's one conversion): UTF-8
// names as they are, characters Windows-1252 lacks among them, a TAB and a
// CR as visible marks, and a name that is not UTF-8 with its stray byte read
// as Windows-1252.

#include <string>
#include <vector>

namespace testsupport {

struct ShownName {
    std::string bytes;  // the name on disk, without its extension
    std::string shown;  // UTF-8, as every form shows it
};

inline std::vector<ShownName> ShownNames() {
    return {{"Pr\xC3\xBC" "fschu\xC3\x9F", "Pr\xC3\xBC" "fschu\xC3\x9F"},                          // ü ß
            {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xCE\xA9", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xCE\xA9"},          // Łódź Ω
            {"\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9 \xE2\x82\xAC", "\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9 \xE2\x82\xAC"},  // €
            {"Tab\tName", "Tab\xE2\x90\x89" "Name"},                                                 // U+2409
            {"Cr\rName", "Cr\xE2\x90\x8D" "Name"},                                                    // U+240D
            {"Lat\xFCn1", "Lat\xC3\xBCn1"}};                                                        // not UTF-8
}

// Folder names every place a folder is chosen, listed or remembered is tried
// with: "ü", a byte that is not UTF-8, "&" (a label's mnemonic mark),
// characters Windows-1252 lacks, a TAB and a CR (shown as their marks).
inline std::vector<ShownName> FolderNames() {
    return {{"Pr\xC3\xBC" "fung", "Pr\xC3\xBC" "fung"},
            {"Pr\xFC" "fung", "Pr\xC3\xBC" "fung"},  // the byte read as Windows-1252
            {"A&B", "A&B"},
            {"\xC5\x81 \xCE\xA9 \xE2\x82\xAC", "\xC5\x81 \xCE\xA9 \xE2\x82\xAC"},  // Ł Ω €
            {"Tab\tDir", "Tab\xE2\x90\x89" "Dir"},
            {"Cr\rDir", "Cr\xE2\x90\x8D" "Dir"}};
}

// A folder name of 250 bytes, "ü" among them, and its shown form.
inline ShownName LongFolderName() {
    std::string bytes = "Lang\xC3\xBC";
    bytes.resize(250, 'x');
    return {bytes, bytes};
}

}  // namespace testsupport
