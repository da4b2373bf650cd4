#include "tickwell/records/helpers/twMessages.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

namespace {

// Formats into a buffer of bufferSize bytes (the text is cut to fit) and shows it.
void ShowOkBox(const std::string& caption, std::size_t bufferSize, const char* format, va_list args) {
    std::vector<char> text(bufferSize);
    std::vsnprintf(text.data(), text.size(), format, args);
    platform::Ui().MessageBox(caption, platform::ToDisplayText(text.data()), platform::MsgButtons::Ok,
                              platform::MsgIcon::None);
}

}  // namespace

void ErrorBox(const char* format, ...) {
    const std::string& title = hcGetApp().AppTitle();
    va_list args;
    va_start(args, format);
    ShowOkBox(title.empty() ? kTickwellAppTitle : title, 260, format, args);
    va_end(args);
}

void AppMessageBox(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ShowOkBox("Ostaline", 1028, format, args);
    va_end(args);
}
