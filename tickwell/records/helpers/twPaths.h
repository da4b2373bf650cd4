#pragma once
// File-name and path helpers of the timer program. Paths use '/'; '\' also
// separates, so names stored by the Windows-era program still split. The
// extension helpers work on the file-name part (after the last separator),
// so a dot in a folder name is never taken for the extension's.

#include <string>
#include <string_view>

// 1 when the file can be opened for reading, else 0.
int FileExists(const std::string& path);

// folder, a '/' unless it is empty or already ends in a separator, then name.
std::string PathJoin(std::string_view folder, std::string_view name);

// 1 when the path names a folder or drive (holds '/', '\' or ':'), else 0.
int IsFullPath(std::string_view path);

// The drive and folder of a path (up to its last separator), without the
// trailing separator unless the folder is the root; empty without a separator.
std::string FolderOfPath(std::string_view path);

// The path with its file name cut at the name's first '.', then ext (".SET").
std::string ChangeExtension(std::string_view path, std::string_view ext);

// At the name's first '.': when the rest of the name equals ext ignoring case
// the path is cut there; otherwise that '.' is deleted ("TEST.SET" less
// ".DAT" gives "TESTSET"). A name without '.' stays.
std::string RemoveExtension(std::string_view path, std::string_view ext);

// At the name's first '.': cut there when ext is empty or the name continues
// with ext (case ignored: "shot01.dat" less ".DAT" gives "shot01"); otherwise
// the '.' is deleted ("S.D" less ".DAT" gives "SD"). Makes a shot file's
// display name.
std::string CopyWithoutExtension(std::string_view path, std::string_view ext);

// The file name in the folder, matched ignoring case ("DEFAULT.SET" finds
// "default.set"): the existing file's path, or the folder joined with name
// when none matches.
std::string FindFileNoCase(std::string_view folder, std::string_view name);
