#pragma once
// The merge of two to four chosen shot files of the list into one new shot:
// the channels of each kind are numbered on from those of the files before
// (the second shot's contact 1 becomes contact 7 after six contacts), and the
// first file's plan is kept with its graph pages laid out for the contacts.

#include <string>

inline constexpr int kMaxMergeFiles = 4;

// Merges the chosen lines (g_fileSelected) of the shot-file list, whose files
// lie in folder, into a file named by the user (upper-cased, ".DAT") in the
// same folder, and adds it to the list. 1 when the merged file was written;
// after a refusal or a failure (with its message) no file is left behind and
// an existing file of that name is kept as it was.
int MergeShotFiles(const std::string& folder);
