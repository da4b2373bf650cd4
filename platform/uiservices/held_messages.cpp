/*
 * Replaces the services in force while it lives, queuing OK-only messages and passing everything
 * else to the services it replaced, which it restores before showing whatever was not taken.
 */
#include "platform/uiservices/held_messages.h"

namespace platform {

HeldMessages::HeldMessages() : previous_(Ui()) { SetUi(this); }

HeldMessages::~HeldMessages() {
    // Restoring first sends the held messages, and anything shown afterwards, to the earlier
    // services instead of this object.
    SetUi(&previous_);
    for (const Held& message : held_) previous_.MessageBox(message.caption, message.text, MsgButtons::Ok, message.icon);
}

std::vector<std::string> HeldMessages::Take() {
    std::vector<std::string> texts;
    for (Held& message : held_) texts.push_back(std::move(message.text));
    held_.clear();
    return texts;
}

MsgAnswer HeldMessages::MessageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                                   MsgIcon icon, std::optional<MsgAnswer> defaultAnswer) {
    if (buttons != MsgButtons::Ok) return previous_.MessageBox(caption, text, buttons, icon, defaultAnswer);
    held_.push_back({caption, text, icon});
    return MsgAnswer::Ok;
}

}  // namespace platform
