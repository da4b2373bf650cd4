#pragma once
// Path and file-name functions on texts. The separator written is '/'; '\'
// also splits, so paths stored by the instrument's Windows-era programs still
// split. Nothing here touches the file system.

#include <cstdint>
#include <string>
#include <string_view>

inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// Absolute: a leading '/', a drive-letter form ("C:x", at least 3 characters)
// or a UNC form (two leading backslashes) of a stored Windows path.
bool IsAbsolutePath(std::string_view path);

// The path cut before its last separator; the whole path when it has none
// ("a/b.dat" gives "a", "b.dat" gives "b.dat").
std::string GetFolderOfPath(std::string_view path);
// The part after the last separator; the whole path when it has none.
std::string GetFileNameOfPath(std::string_view path);
// The path cut after its last separator, which is kept ("a/b.dat" gives "a/").
std::string GetFolderOfPathWithSlash(std::string_view path);
// From the last '.' of the whole path on, dot included; empty without a dot.
std::string GetExtension(std::string_view path);

// In place: cut before the last separator; unchanged without one.
void StripFileName(std::string& path);
// In place: an empty text becomes "/"; otherwise '/' is appended unless the
// text already ends with a separator.
void AddBackslash(std::string& path);
// In place: every trailing separator is removed, except that a lone "/"
// (the root) stays.
void RemoveBackslash(std::string& path);
// In place: an empty part leaves the base; an absolute part replaces it;
// otherwise a separator is added to the base, one leading '\' of the part is
// skipped and the rest appended ("/Tests" + "\Xml" gives "/Tests/Xml").
void AppendPath(std::string& base, std::string_view part);
// The joined path, for callers that want a value.
std::string JoinPath(std::string_view base, std::string_view part);
// Whether the text can begin a file name: a file-name prefix is a name, not
// a path, so it holds no separator and no "..", and every file named with it
// stays in the folder it is written to.
bool IsFileNamePrefix(std::string_view prefix);
// What the user is told of a prefix that is not one.
inline constexpr char kFileNamePrefixRefused[] =
    "The File Prefix is the start of a file name: it may not hold \"/\", \"\\\" or \"..\".";
// What the user is told of a file name typed with a path in it.
inline constexpr char kFileNameRefused[] =
    "The name is a file name in its folder: it may not hold \"/\", \"\\\" or \"..\".";
// Whether a typed file name names no file of its own: the part before its
// first '.', which the programs keep when they put their own extension on it,
// is empty or only blanks (".", ". .", " .dat", a TAB, a line end).
bool IsBlankFileName(std::string_view name);
// What the user is told of a file name left empty.
inline constexpr char kFileNameEmpty[] = "The name is empty: enter a file name.";

// The longest file name the system allows, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;
// A file name made of a stem (from a user's file name) and an ending (" -
// with Graph.pdf", "1.bmp"): stem + ending when it fits kMaxFileNameBytes;
// otherwise the stem cut short (never inside a UTF-8 character) and marked
// "~" with eight hex digits of a hash of the whole stem, so that long stems
// that begin alike still give names of their own. Empty when the ending
// leaves no room for a stem.
std::string FitFileName(std::string_view stem, std::string_view ending);

// In place: ".set" is appended unless the extension already is ".set" in any case.
void EnsureSetExtension(std::string& fileName);

// A BCD byte as its decimal value (0x59 gives 59); a nibble above 9 ends the
// number (0x5A gives 5, 0xA5 gives 0).
int BcdToInt(std::uint8_t value);

// Case-blind comparison of ASCII texts (file names, extensions).
bool EqualsNoCase(std::string_view a, std::string_view b);

