#pragma once
// The folder-browse and plan-open dialogs, and the file manager's window on
// a folder, through the UI services.

#include <string>
#include <string_view>

// Shows a folder chooser titled "Select Folder" (or the given title) starting
// at startFolder. 1 with the chosen folder in out; 0 on cancel, out unchanged.
int BrowseForFolder(const std::string& startFolder, std::string& out,
                    const std::string& title = "Select Folder");

// Shows the folder in the desktop's file manager without waiting for it; when
// no program opens it a warning says so, when the launcher tells.
void BrowseFolderInFileManager(const std::string& folder);

// Shows a file-open chooser in initialFolder with the default extension
// ".set" and the caller's filter in the Windows form ("Plans|*.set||").
// 1 with the chosen path in out; 0 on cancel, out unchanged.
int OpenTestPlanDialog(const std::string& initialFolder, std::string& out,
                       std::string_view filter);

// A Windows filter text ("Text|*.x|All|*.*||") in the chooser's form
// ("Text|*.x|All|*"): the closing "||" goes and "*.*" matches every name.
std::string ConvertFileFilter(std::string_view windowsFilter);
