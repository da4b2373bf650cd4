#pragma once
// Fills a drive combo box with the removable media mounted now, each with the
// drive icon.

#include <string>
#include <vector>

#include "framework/util/hcDrives.h"

class wxBitmap;
class wxBitmapComboBox;

// The icon of drive entries (16 by 16 pixels).
wxBitmap DriveIcon();

// The text of a drive entry: "label (mount path)".
std::string DriveEntryText(const RemovableDrive& drive);

// Appends one item per drive in the order given, with the drive icon.
// No drives: the combo stays as it was. Returns 1.
int FillDriveCombo(wxBitmapComboBox& combo, const std::vector<RemovableDrive>& drives = ListRemovableDrives());

// Appends one drive entry with the drive icon; its index.
int AppendDriveEntry(wxBitmapComboBox& combo, const RemovableDrive& drive);
