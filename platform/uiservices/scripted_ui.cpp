/*
 * Answers the UI services from queues a test fills beforehand and records each call's arguments,
 * so the test can check what was shown or asked. Message boxes fall back to defaultAnswer and the
 * other requests to nullopt once their queue is empty; ScopedScriptedUi installs it for one scope
 * and puts the earlier services back.
 */
#include "platform/uiservices/scripted_ui.h"

namespace platform {
namespace {

std::optional<std::string> PopAnswer(std::deque<std::optional<std::string>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

MsgAnswer ScriptedUi::MessageBox(const std::string& caption, const std::string& text,
                                 MsgButtons buttons, MsgIcon icon, std::optional<MsgAnswer> defaultButton) {
    // The record keeps the default button as DefaultAnswerOf resolves it from the buttons and
    // requested default, not the answer returned, so a test can check which button was proposed.
    shown.push_back({caption, text, buttons, icon, DefaultAnswerOf(buttons, defaultButton)});
    if (answers.empty()) return defaultAnswer;
    MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUi::PromptText(const std::string&, const std::string& prompt,
                                                  const std::string&) {
    prompts.push_back(prompt);
    return PopAnswer(promptAnswers);
}

std::optional<std::string> ScriptedUi::ChooseFolder(const std::string&,
                                                    const std::string& startFolder) {
    folderRequests.push_back(startFolder);
    return PopAnswer(folderAnswers);
}

std::optional<std::string> ScriptedUi::ChooseFile(const FileChooserRequest& request) {
    fileRequests.push_back(request);
    return PopAnswer(fileAnswers);
}

void ScriptedUi::OpenWithDesktop(const std::string& path, std::function<void()> whenNotOpened) {
    opened.push_back(path);
    // A set openWithDesktop hook takes over entirely; otherwise whenNotOpened runs at once only
    // when desktopOpens is false.
    if (openWithDesktop) openWithDesktop(path, std::move(whenNotOpened));
    else if (!desktopOpens && whenNotOpened) whenNotOpened();
}

void ScriptedUi::DispatchOneEvent() {
    if (events_.empty()) return;
    auto event = std::move(events_.front());
    events_.pop_front();
    // The event is popped and counted before it runs, so an event that queues or dispatches
    // further events finds the queue already advanced.
    ++dispatchedCount;
    event();
}

ScopedScriptedUi::ScopedScriptedUi() : previous_(&Ui()) { SetUi(&ui_); }

ScopedScriptedUi::~ScopedScriptedUi() { SetUi(previous_); }

}  // namespace platform
