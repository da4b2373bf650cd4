// The keys a user presses in a masked field of Tickwell's results panel,
// through the field's input model as the edit control drives it. The input is
// a mask up to the first line end, a length limit, and then steps of four
// bytes: what happens (a character typed, Backspace, Delete, Insert, a cut, a
// value set from outside), a character, and the selection as the control
// holds it (within the shown text). Checks after each step: the literals
// before and after the input stay as the mask made them; the input stays
// within the limit; a key puts the caret within the shown text and says it
// changed the field exactly when the input changed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tickwell/app/maskededit/MaskedInput.h"

namespace {

enum Step : std::uint8_t { kType, kBackspace, kDelete, kInsertKey, kCut, kSetValue, kSteps };

constexpr std::size_t kLongestMask = 64;

struct Literals {
    std::string before, after;
};

Literals LiteralsOf(const MaskedInput& field) {
    const std::string shown = field.FullText();
    const std::size_t inputEnd = static_cast<std::size_t>(field.PrefixLength()) + field.Input().size();
    return {shown.substr(0, static_cast<std::size_t>(field.PrefixLength())), shown.substr(inputEnd)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::size_t maskEnd = rest.find('\n');
    if (maskEnd == std::string_view::npos || maskEnd > kLongestMask || maskEnd + 2 > rest.size()) return 0;
    MaskedInput field;
    field.SetMask(std::string(rest.substr(0, maskEnd)));
    const std::size_t limit = static_cast<std::uint8_t>(rest[maskEnd + 1]) % 40;
    field.SetLimit(limit);
    rest.remove_prefix(maskEnd + 2);
    const Literals literals = LiteralsOf(field);

    for (; rest.size() >= 4; rest.remove_prefix(4)) {
        const auto step = static_cast<std::uint8_t>(rest[0]) % kSteps;
        // The keyboard gives the model printable characters only: Enter, Tab
        // and control keys keep their meaning in the control.
        const char typed = static_cast<char>(0x20 + static_cast<std::uint8_t>(rest[1]) % 0x5F);
        const int shownLength = static_cast<int>(field.FullText().size());
        const int start = static_cast<std::uint8_t>(rest[2]) % (shownLength + 1);
        const int end = start + static_cast<std::uint8_t>(rest[3]) % (shownLength - start + 1);
        const std::string before = field.Input();
        MaskedInput::Edit edit;
        bool keyed = true;  // a key says where the caret goes and whether it changed the field
        switch (step) {
        case kType: edit = field.TypeChar(typed, start, end); break;
        case kBackspace: edit = field.Backspace(start, end); break;
        case kDelete: edit = field.DeleteKey(start, end); break;
        case kInsertKey: field.insertMode = !field.insertMode; keyed = false; break;
        case kCut: {
            int from = start, to = end;
            field.DeleteInputRange(from, to);
            keyed = false;
            break;
        }
        case kSetValue: {
            // A value from the record: text with line breaks, up to the step's length.
            const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(rest[1]) % 8, rest.size() - 4);
            field.ClearInput(true);
            field.SetInputText(std::string(rest.substr(4, length)), 0);
            rest.remove_prefix(length);
            keyed = false;
            break;
        }
        }
        const Literals now = LiteralsOf(field);
        if (now.before != literals.before || now.after != literals.after) fuzz::Fail("an edit changed the literals");
        if (limit && field.Input().size() > limit) fuzz::Fail("the input grew past its limit");
        if (!keyed) continue;
        if (edit.caret < 0 || edit.caret > static_cast<int>(field.FullText().size()))
            fuzz::Fail("a key put the caret outside the shown text");
        if (edit.changed != (field.Input() != before))
            fuzz::Fail("a key's report of a change is not what it did to the input");
    }
    return 0;
}
