#pragma once
// The user-interface services that program logic calls: message boxes, text
// prompts, file and folder choosers, and one step of the event pump. Logic
// talks only to this interface, so it runs and is tested without a display:
// the program installs the wx implementation at start, tests install a
// ScriptedUi. Texts are UTF-8 (see ToDisplayText in platform/text/cp1252.h).

#include <functional>
#include <optional>
#include <string>

namespace platform {

// YesAllNoCancel: Yes, "Yes to All", No and Cancel, for a command that writes several files.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesAllNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, YesToAll };

struct FileChooserRequest {
    std::string title;
    std::string folder;        // initial folder, may be empty
    std::string fileName;      // initial file name, may be empty
    std::string defaultExt;    // without the dot, e.g. "set"
    std::string wildcard;      // wx form: "Plans (*.set)|*.set|All files|*"
    bool save = false;         // a save chooser instead of an open chooser
    bool confirmOverwrite = true;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // defaultAnswer is the button that Enter presses; none given: the first
    // (Ok or Yes). One the buttons do not hold, and Yes to All, are taken as
    // none given.
    virtual MsgAnswer MessageBox(const std::string& caption, const std::string& text,
                                 MsgButtons buttons, MsgIcon icon = MsgIcon::None,
                                 std::optional<MsgAnswer> defaultAnswer = std::nullopt) = 0;
    // Nullopt when the user cancels.
    virtual std::optional<std::string> PromptText(const std::string& caption,
                                                  const std::string& prompt,
                                                  const std::string& initial) = 0;
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& startFolder) = 0;
    virtual std::optional<std::string> ChooseFile(const FileChooserRequest& request) = 0;
    // Opens a folder or file with the desktop's default application without
    // waiting for it; whenNotOpened (if given) is called on the window thread,
    // at once or later, when no program took the path.
    virtual void OpenWithDesktop(const std::string& path, std::function<void()> whenNotOpened) = 0;

    // True when an event waits to be dispatched; never blocks.
    virtual bool HasPendingEvent() = 0;
    // Dispatches one pending event (or nothing when none waits); never blocks.
    virtual void DispatchOneEvent() = 0;
    // Shows the wait cursor over the program until the matching end; calls nest.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
};

// The answer that Enter gives in a box of these buttons when defaultAnswer is
// asked for: defaultAnswer when the buttons hold it, else the first button.
MsgAnswer DefaultAnswerOf(MsgButtons buttons, std::optional<MsgAnswer> defaultAnswer);

// The services in force. Until a program or test installs its own, a headless
// default writes messages to standard error, answers Ok to a plain message and
// No or Cancel to a question, and cancels every chooser.
UiServices& Ui();
// The wait cursor for the lifetime of the guard.
class ScopedWaitCursor {
public:
    ScopedWaitCursor() { Ui().BeginWaitCursor(); }
    ~ScopedWaitCursor() { Ui().EndWaitCursor(); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

// Installs the services used from now on; nullptr restores the headless default.
// The caller keeps ownership.
void SetUi(UiServices* services);

}  // namespace platform
