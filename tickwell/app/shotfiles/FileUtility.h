#pragma once
// The shot-file commands of the menu: Copy, Delete, Rename, Recall, Merge,
// Overlay and Export Test Record to Excel run the selection dialog over the
// shot folder's list and then their operation; the copy from another folder
// lists that folder instead.

#include <string>

#include "tickwell/app/shotfiles/ShotSelection.h"

// One of ShotFileOperation.
void FileUtility(int operation);
// Lets the user choose shots of the folder and copies them into the shot folder.
void CopyShotsFromFolder(const std::string& folder);
