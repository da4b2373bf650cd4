/*
 * Holds the services in force, which start as a headless default that prints each message to
 * standard error and answers without waiting. It also works out which button Enter picks. SetUi
 * swaps the pointer and turns nullptr back into the default, so Ui never dereferences null.
 */
#include "platform/uiservices/ui_services.h"

#include <cstdio>

namespace platform {
namespace {

// Used before any services are installed: never blocks, never shows a window.
class HeadlessUi final : public UiServices {
public:
    MsgAnswer MessageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                         MsgIcon, std::optional<MsgAnswer>) override {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        switch (buttons) {
            case MsgButtons::Ok:
            case MsgButtons::OkCancel: return MsgAnswer::Ok;
            case MsgButtons::YesNo: return MsgAnswer::No;
            case MsgButtons::YesNoCancel:
            case MsgButtons::YesAllNoCancel: return MsgAnswer::Cancel;
        }
        // Reached only for a value outside the named buttons, and then it cancels.
        return MsgAnswer::Cancel;
    }
    std::optional<std::string> PromptText(const std::string&, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFile(const FileChooserRequest&) override { return std::nullopt; }
    void OpenWithDesktop(const std::string&, std::function<void()> whenNotOpened) override {
        if (whenNotOpened) whenNotOpened();
    }
    bool HasPendingEvent() override { return false; }
    void DispatchOneEvent() override {}
};

HeadlessUi g_headless;
UiServices* g_current = &g_headless;

}  // namespace

UiServices& Ui() { return *g_current; }

MsgAnswer DefaultAnswerOf(MsgButtons buttons, std::optional<MsgAnswer> defaultAnswer) {
    // Ok-style boxes begin with Ok and the rest with Yes; that first button is the fallback.
    const MsgAnswer first = buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
    if (!defaultAnswer) return first;
    switch (*defaultAnswer) {
        // No is kept only in Yes-based boxes, so OkCancel asked for No gives Ok.
        case MsgAnswer::No: return first == MsgAnswer::Yes ? MsgAnswer::No : first;
        case MsgAnswer::Cancel:
            // Cancel is kept only where a Cancel button exists, so YesNo asked for Cancel gives
            // Yes.
            return buttons == MsgButtons::Ok || buttons == MsgButtons::YesNo ? first : MsgAnswer::Cancel;
        // Ok, Yes and YesToAll all map to the first button, so Enter never gives YesToAll.
        default: return first;
    }
}

void SetUi(UiServices* services) { g_current = services ? services : &g_headless; }

}  // namespace platform
