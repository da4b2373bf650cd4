#pragma once
// For GUI tests of commands whose waits let window events in: messages and
// choosers keep the scripted answers, but the waits dispatch the toolkit's
// own events (paints, timers, activation), and with realPrompt the text
// prompt is the real modal dialog, with realChooser the file chooser, with
// realDesktop a file or folder is opened through the desktop's launcher. Installed for the guard's lifetime; the
// scripted services are put back after.

#include <wx/window.h>

#include "platform/uiservices/scripted_ui.h"
#include "platform/uiservices/wx_ui_services.h"

class WindowEventsUi final : public platform::UiServices {
public:
    explicit WindowEventsUi(platform::ScriptedUi& scripted) : scripted_(scripted) { platform::SetUi(this); }
    ~WindowEventsUi() override { platform::SetUi(&scripted_); }
    WindowEventsUi(const WindowEventsUi&) = delete;
    WindowEventsUi& operator=(const WindowEventsUi&) = delete;

    bool realPrompt = false;
    bool realChooser = false;
    bool realDesktop = false;

    platform::MsgAnswer MessageBox(const std::string& caption, const std::string& text, platform::MsgButtons buttons,
                                   platform::MsgIcon icon, std::optional<platform::MsgAnswer> defaultAnswer) override {
        return scripted_.MessageBox(caption, text, buttons, icon, defaultAnswer);
    }
    std::optional<std::string> PromptText(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override {
        return realPrompt ? wx_.PromptText(caption, prompt, initial) : scripted_.PromptText(caption, prompt, initial);
    }
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startFolder) override {
        return scripted_.ChooseFolder(title, startFolder);
    }
    std::optional<std::string> ChooseFile(const platform::FileChooserRequest& request) override {
        return realChooser ? wx_.ChooseFile(request) : scripted_.ChooseFile(request);
    }
    void OpenWithDesktop(const std::string& path, std::function<void()> whenNotOpened) override {
        if (realDesktop) wx_.OpenWithDesktop(path, std::move(whenNotOpened));
        else scripted_.OpenWithDesktop(path, std::move(whenNotOpened));
    }
    bool HasPendingEvent() override { return wx_.HasPendingEvent(); }
    void DispatchOneEvent() override { wx_.DispatchOneEvent(); }

private:
    platform::ScriptedUi& scripted_;
    platform::WxUiServices wx_;
};

// Counts the paints of the window into paints (which must outlive it).
inline void CountPaints(wxWindow& window, int& paints) {
    window.Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
}
