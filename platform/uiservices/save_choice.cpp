/*
 * Works out the path a save chooser's answer stands for, adding the default extension to a bare
 * name, and checks or asks about replacing a file there.
 */
#include "platform/uiservices/save_choice.h"

#include <filesystem>
#include <system_error>

#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

namespace platform {

SaveChoice FinalSaveName(const std::string& chosen, const std::string& defaultExt) {
    SaveChoice choice{chosen, false};
    // Only the file name is checked for a dot, so "/a.b/report" still gains the extension while
    // "report.txt" or ".hidden" do not.
    if (defaultExt.empty() || NameOfChoice(chosen).find('.') != std::string::npos) return choice;
    choice.path += "." + defaultExt;
    choice.extensionAdded = true;
    return choice;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload gives false on a failure such as a denied permission instead of
    // throwing.
    return std::filesystem::exists(path, error);
}

std::string ReplaceQuestion(const std::string& path) {
    return "A file named \"" + NameForDisplay(NameOfChoice(path)) + "\" already exists. Do you want to replace it?";
}

bool MayReplace(const std::string& caption, const std::string& path) {
    return !FileExists(path) ||
           Ui().MessageBox(caption, ReplaceQuestion(path), MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes) ==
               MsgAnswer::Yes;
}

std::string NameOfChoice(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // With no slash the whole path is the name; a trailing slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
