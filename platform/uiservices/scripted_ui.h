#pragma once
// A UiServices fake for tests: records every message shown, answers from
// queues the test fills (or with a default), and holds posted "events" that the
// pump dispatches one at a time. Never blocks and never shows a window.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/uiservices/ui_services.h"

namespace platform {

class ScriptedUi final : public UiServices {
public:
    struct Shown {
        std::string caption;
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        MsgAnswer defaultAnswer;  // the button Enter presses (DefaultAnswerOf)
    };

    // Answers given to MessageBox in order; when empty, defaultAnswer.
    std::deque<MsgAnswer> answers;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
    // Answers of PromptText, ChooseFolder and ChooseFile; an empty queue or a
    // nullopt entry means the user cancelled.
    std::deque<std::optional<std::string>> promptAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<std::string>> fileAnswers;

    std::vector<Shown> shown;
    std::vector<std::string> prompts;
    std::vector<FileChooserRequest> fileRequests;
    std::vector<std::string> folderRequests;  // start folders asked with
    std::vector<std::string> opened;
    bool desktopOpens = true;  // false: OpenWithDesktop calls whenNotOpened at once
    // When set, OpenWithDesktop hands the path on to it (a test's real launcher).
    std::function<void(const std::string&, std::function<void()>)> openWithDesktop;
    // How deep the wait cursor is nested now, and how often it was shown.
    int waitCursorDepth = 0;
    int waitCursorsShown = 0;

    // Queues an event; DispatchOneEvent runs the oldest.
    void Post(std::function<void()> event) { events_.push_back(std::move(event)); }
    std::size_t PendingEventCount() const { return events_.size(); }
    std::size_t dispatchedCount = 0;

    MsgAnswer MessageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                         MsgIcon icon, std::optional<MsgAnswer> defaultAnswer) override;
    std::optional<std::string> PromptText(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
    void OpenWithDesktop(const std::string& path, std::function<void()> whenNotOpened) override;
    bool HasPendingEvent() override { return !events_.empty(); }
    void DispatchOneEvent() override;
    void BeginWaitCursor() override {
        ++waitCursorDepth;
        ++waitCursorsShown;
    }
    void EndWaitCursor() override { --waitCursorDepth; }

private:
    std::deque<std::function<void()>> events_;
};

// Installs a ScriptedUi for the lifetime of the guard and restores the
// previous services afterwards.
class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScopedScriptedUi(const ScopedScriptedUi&) = delete;
    ScopedScriptedUi& operator=(const ScopedScriptedUi&) = delete;
    ScriptedUi& operator*() { return ui_; }
    ScriptedUi* operator->() { return &ui_; }

private:
    ScriptedUi ui_;
    UiServices* previous_;
};

}  // namespace platform
