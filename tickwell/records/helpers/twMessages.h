#pragma once
// The message boxes of the timer program. Texts are formatted printf-style by
// FormatMessageText (framework/util/hcMessages.h): every piece UTF-8 (a file
// name by platform::NameForDisplay), the text cut to the box's buffer at a
// whole character.

#include <string>

#include "platform/uiservices/ui_services.h"

// Tickwell's application title, which captions the application's message boxes.
inline constexpr char kTickwellAppTitle[] = "Ostaline Application";

// The caption of the application's message boxes: the running application's title.
std::string MessageCaption();

// The common error reporter: at most 259 characters in the application's
// message box (captioned with the running application's title), OK button.
// Returns when the user has closed it.
void ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// At most 1027 characters in a plain box captioned "Ostaline", OK button.
void AppMessageBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A question in the application's message box (captioned as ErrorBox's):
// at most 259 characters, the buttons and icon given; the user's answer.
platform::MsgAnswer QuestionBox(platform::MsgButtons buttons, platform::MsgIcon icon, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The same with the button that Enter presses.
platform::MsgAnswer QuestionBox(platform::MsgAnswer defaultAnswer, platform::MsgButtons buttons, platform::MsgIcon icon,
                                const char* format, ...) __attribute__((format(printf, 4, 5)));
