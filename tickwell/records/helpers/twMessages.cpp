/*
 * Formats printf-style texts with FormatMessageText at a fixed buffer size and hands them to
 * platform::Ui().MessageBox. Each public function starts and ends its own va_list, since a va_list
 * must be ended in the function that started it. The error and question boxes share the 260-byte
 * buffer and the running application's caption. AppMessageBox uses 1028 bytes and its fixed
 * caption.
 */
#include "tickwell/records/helpers/twMessages.h"

#include <cstdarg>
#include <optional>
#include <string>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcMessages.h"
#include "platform/uiservices/ui_services.h"

namespace {

// Formats into a buffer of bufferSize bytes (the text is cut to fit at a whole character) and shows it.
platform::MsgAnswer ShowBox(const std::string& caption, std::size_t bufferSize, platform::MsgButtons buttons,
                            platform::MsgIcon icon, const char* format, va_list args,
                            std::optional<platform::MsgAnswer> defaultAnswer = std::nullopt) {
    // bufferSize counts the terminating zero, so 260 leaves 259 characters of text.
    return platform::Ui().MessageBox(caption, FormatMessageText(bufferSize, format, args), buttons, icon,
                                     defaultAnswer);
}

void ShowOkBox(const std::string& caption, std::size_t bufferSize, const char* format, va_list args) {
    ShowBox(caption, bufferSize, platform::MsgButtons::Ok, platform::MsgIcon::None, format, args);
}

}  // namespace

std::string MessageCaption() {
    const std::string& title = hcGetApp().AppTitle();
    // The constant title is used when the running application's title is empty.
    return title.empty() ? kTickwellAppTitle : title;
}

void ErrorBox(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ShowOkBox(MessageCaption(), 260, format, args);
    va_end(args);
}

platform::MsgAnswer QuestionBox(platform::MsgButtons buttons, platform::MsgIcon icon, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const platform::MsgAnswer answer = ShowBox(MessageCaption(), 260, buttons, icon, format, args);
    va_end(args);
    return answer;
}

platform::MsgAnswer QuestionBox(platform::MsgAnswer defaultAnswer, platform::MsgButtons buttons, platform::MsgIcon icon,
                                const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Only this overload passes a default answer; the others leave it std::nullopt.
    const platform::MsgAnswer answer = ShowBox(MessageCaption(), 260, buttons, icon, format, args, defaultAnswer);
    va_end(args);
    return answer;
}

void AppMessageBox(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ShowOkBox("Ostaline", 1028, format, args);
    va_end(args);
}
