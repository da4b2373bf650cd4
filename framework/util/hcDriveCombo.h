#pragma once
// Fills a combo box with the removable media mounted now.

class wxItemContainer;

// Appends one item per medium ("label (mount path)") in the order of
// ListRemovableDrives, whose entries give the caller the path of an index.
// No media: the combo stays empty. Returns 1.
int FillDriveCombo(wxItemContainer& combo);
