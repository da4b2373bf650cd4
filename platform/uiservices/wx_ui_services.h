/*
 * These are the wxWidgets services. They map buttons and icons to toolkit styles, run modal
 * dialogs, and step the toolkit's own event queues.
 */
#pragma once
// UiServices over wxWidgets: the program installs one at start.

#include "platform/uiservices/ui_services.h"

namespace platform {

// Has no fields, so instances behave alike; the GUI tests make a fresh one for each case.
class WxUiServices final : public UiServices {
public:
    MsgAnswer MessageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                         MsgIcon icon, std::optional<MsgAnswer> defaultAnswer) override;
    std::optional<std::string> PromptText(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
    void OpenWithDesktop(const std::string& path, std::function<void()> whenNotOpened) override;
    bool HasPendingEvent() override;
    void DispatchOneEvent() override;
    // Wraps the toolkit's busy cursor, which nests by count, so each Begin needs one End.
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
};

}  // namespace platform
