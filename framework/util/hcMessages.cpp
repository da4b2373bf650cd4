#include "framework/util/hcMessages.h"

#include <cstdarg>
#include <cstdio>

#include "platform/uiservices/ui_services.h"

void ShowWarning(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    platform::Ui().MessageBox("Warning", text, platform::MsgButtons::Ok, platform::MsgIcon::None);
}
