#pragma once
// Holds back the plain messages (an OK button only) that are shown while it
// lives, so that the caller can say what went wrong in one message of its
// own. Questions, prompts and choosers still reach the services it replaced.
// What the caller does not take is shown when it goes, in order, as it was
// asked for.

#include <string>
#include <vector>

#include "platform/uiservices/ui_services.h"

namespace platform {

class HeldMessages final : public UiServices {
public:
    HeldMessages();  // installs itself as the services in force
    ~HeldMessages() override;
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // The texts held so far, in order; they are no longer shown.
    std::vector<std::string> Take();

    MsgAnswer MessageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                         MsgIcon icon, std::optional<MsgAnswer> defaultAnswer) override;
    std::optional<std::string> PromptText(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override {
        return previous_.PromptText(caption, prompt, initial);
    }
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder) override {
        return previous_.ChooseFolder(title, startFolder);
    }
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override {
        return previous_.ChooseFile(request);
    }
    void OpenWithDesktop(const std::string& path, std::function<void()> whenNotOpened) override {
        previous_.OpenWithDesktop(path, std::move(whenNotOpened));
    }
    bool HasPendingEvent() override { return previous_.HasPendingEvent(); }
    void DispatchOneEvent() override { previous_.DispatchOneEvent(); }
    void BeginWaitCursor() override { previous_.BeginWaitCursor(); }
    void EndWaitCursor() override { previous_.EndWaitCursor(); }

private:
    struct Held {
        std::string caption, text;
        MsgIcon icon;
    };
    UiServices& previous_;
    std::vector<Held> held_;
};

}  // namespace platform
