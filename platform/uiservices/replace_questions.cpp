/*
 * Asks before a file is replaced, remembering a Yes to All so that the command's later files are
 * written without asking.
 */
#include "platform/uiservices/replace_questions.h"

#include "platform/uiservices/save_choice.h"
#include "platform/uiservices/ui_services.h"

namespace platform {

TargetAnswer ReplaceQuestions::Ask(const std::string& path) {
    if (all_ || !FileExists(path)) return TargetAnswer::Write;
    const MsgButtons buttons = several_ ? MsgButtons::YesAllNoCancel : MsgButtons::YesNo;
    switch (Ui().MessageBox(caption_, ReplaceQuestion(path), buttons, MsgIcon::Question, MsgAnswer::Yes)) {
        case MsgAnswer::YesToAll:
            all_ = true;
            return TargetAnswer::Write;
        case MsgAnswer::Yes:
            return TargetAnswer::Write;
        case MsgAnswer::No:
            return TargetAnswer::Skip;
        default:
            // Any other answer, Cancel among them, ends a several-file command but only skips the
            // file in a single-file one.
            return several_ ? TargetAnswer::Cancel : TargetAnswer::Skip;
    }
}

}  // namespace platform
