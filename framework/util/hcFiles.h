#pragma once
// File and folder functions. None reports to the user; failures come back as
// false, 0 or -1, or are ignored where noted.

#include <filesystem>
#include <string>
#include <system_error>

// Creates every folder of the path from the top down; existing folders and
// failures are ignored. A trailing separator adds no empty folder.
void CreateFolderTree(const std::string& path);
// Creates the folder a file is to be written in, as CreateFolderTree.
void CreateFolderOfFile(const std::string& filePath);

// Why a file cannot be written in the folder: "Cannot create folder <folder>:
// <system's reason>" when the folder is missing and cannot be made (it is made
// otherwise), "Cannot write to folder <folder>: <reason>" when the process may
// not write in it or its file system has no space left for the user; empty
// when none holds.
std::string FolderWriteProblem(const std::string& folder);

// False when the file does not exist; else true and its last-write time.
bool GetFileWriteTime(const std::string& path, std::filesystem::file_time_type& writeTime);

// Copies a file over the target without asking. The copy is made beside the
// target under a temporary name and renamed over it, so a failed copy never
// leaves a half-written target; a target that exists keeps its permission
// bits, a link is written through, and a target platform::ReplacementTarget
// refuses is left alone. True on success; on failure the system's
// error goes into error when one is given.
bool ShellCopyFile(const std::string& source, const std::string& target, std::error_code* error = nullptr);

// Rewrites the first byte of the file with itself, so its content stays and its
// last-write time becomes now. A file that cannot be opened for writing (a
// read-only install), or an empty one, is left alone. 1 when the time was
// renewed, else 0.
int TouchFile(const std::string& path);

// When a file of that name exists, replaces the path with the first free name
// "<stem> #NNN<ext>" (stem: the name before its extension, cut before its last
// '#'), n counting from 1: an existing "Shot.dat" gives "Shot #001.dat".
void MakeNumberedName(std::string& path);

// Walks the files matching a wildcard pattern (the folder part taken as it
// stands, '*' and '?' in the name, case ignored) and returns one more than the
// largest number that follows the last '_' of a name; 0 when nothing matched.
int NextFileNumber(const std::string& pattern);

// Our image layer always has a BMP encoder: its index is 0.
int GetBmpEncoderClsid();
