/*
 * Formats printf-style message text into UTF-8 within a byte budget, and shows warnings through
 * the UI services' message box.
 */
#include "framework/util/hcMessages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

std::string FormatMessageText(std::size_t bufferSize, const char* format, va_list args) {
    va_list sizing;
    // vsnprintf consumes the argument list, so the sizing pass works on a copy and the original is
    // kept for the real write.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    // A format error or an empty result gives an empty text, as does a buffer size of zero.
    if (length <= 0 || bufferSize == 0) return std::string();
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return platform::ToValidUtf8(platform::Utf8LeftBytes(std::string_view(text.data(), length), bufferSize - 1));
}

void ShowWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatMessageText(1024, format, args);
    va_end(args);
    platform::Ui().MessageBox("Warning", text, platform::MsgButtons::Ok, platform::MsgIcon::None);
}
