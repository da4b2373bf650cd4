/*
 * Refuses a write to a file that a window holds, asking the caller's check and warning the user
 * with the file's display name.
 */
#include "framework/doc/hcOpenFileCheck.h"

#include "platform/text/cp1252.h"
#include "platform/uiservices/save_choice.h"
#include "platform/uiservices/ui_services.h"

bool RefuseFileOpenInWindow(const FileOpenCheck& isOpen, const std::string& caption, const std::string& path) {
    // Without a check no file counts as open; false lets the command go on.
    if (!isOpen || !isOpen(path)) return false;
    platform::Ui().MessageBox(caption,
                              platform::NameForDisplay(platform::NameOfChoice(path)) +
                                  " is open in a window: close it first, or choose another name.",
                              platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return true;
}
