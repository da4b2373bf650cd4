/*
 * Keeps the shown text as prefix + input + suffix and turns edits given in shown-text positions
 * into changes of the input alone. SetMask splits a mask into the two literals. The key methods
 * TypeChar, Backspace and DeleteKey clamp positions with NextInputPosition and
 * PreviousInputPosition, remove characters with DeleteInputRange and add them with InsertInputChar
 * or ReplaceInputChar. Each insert or replace passes through CheckLength, which puts back the last
 * accepted input when the limit is passed, so lastAccepted_ is the state carried between calls.
 * Positions count in the shown text, except in SetInputText, which counts in the input.
 */
#include "tickwell/app/maskededit/MaskedInput.h"

#include <algorithm>

namespace {

constexpr char kMarker = '#';

}  // namespace

int MaskedInput::SetMask(const std::string& mask) {
    if (mask.find(kMarker) == std::string::npos) return 0;
    std::string prefix, suffix;
    bool marked = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        // Only the first lone '#' marks the input, so "##:#" gives the prefix "#:" and an empty
        // suffix; a lone '#' after the marker is kept as a literal in the suffix.
        if (c == kMarker && !marked && (i + 1 == mask.size() || mask[i + 1] != kMarker)) {
            marked = true;
            continue;
        }
        if (c == kMarker && i + 1 < mask.size() && mask[i + 1] == kMarker) ++i;  // "##" is one literal '#'
        (marked ? suffix : prefix) += c;
    }
    // Every '#' was doubled, as in "##": the mask is refused and the old literals stay.
    if (!marked) return 0;
    mask_ = mask;
    prefix_ = std::move(prefix);
    suffix_ = std::move(suffix);
    // The input is kept; if it is already longer than the limit, CheckLength puts back the last
    // accepted input.
    CheckLength();
    return 1;
}

void MaskedInput::ClearMask() {
    prefix_.clear();
    suffix_.clear();
    input_.clear();
}

void MaskedInput::ClearInput(bool inputOnly) {
    if (inputOnly) {
        input_.clear();
    } else {
        ClearMask();
    }
}

int MaskedInput::SetInputText(const std::string& text, int pos) {
    // pos counts in the input, not in the shown text; a pos past the input's end is refused with
    // 0.
    if (pos < 0 || pos > static_cast<int>(input_.size())) return 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(pos) + i;
        if (!insertMode) {
            if (at < input_.size()) {
                input_[at] = text[i];
            } else {
                input_.push_back(text[i]);
            }
        } else {
            input_.insert(input_.begin() + static_cast<std::ptrdiff_t>(std::min(at, input_.size())), text[i]);
        }
    }
    // The whole text is undone at once when it passes the limit, yet 1 is still returned.
    CheckLength();
    return 1;
}

// True where a typed character stands: with prefix "Time:" (5) and input "12", that is positions 5
// and 6.
bool MaskedInput::IsInputChar(int p) const {
    return p >= PrefixLength() && p < PrefixLength() + static_cast<int>(input_.size());
}

// Caret positions are one more than the characters: 5 to 7 in the same example, and only 5 when
// the input is empty.
bool MaskedInput::IsInputPosition(int p) const {
    return p >= PrefixLength() && p <= PrefixLength() + static_cast<int>(input_.size());
}

// Clamps p into the caret positions: a point in the prefix gives the first one (0 gives 5 for
// "Time:"), and a point in the suffix gives the input's end.
int MaskedInput::NextInputPosition(int p) const {
    const int end = PrefixLength() + static_cast<int>(input_.size());
    if (IsInputPosition(p)) return p;
    for (int q = p + 1; q < end; ++q) {
        if (IsInputPosition(q)) return q;
    }
    return end;
}

// The same clamp seen from the right: a point past the input's end gives that end, and a point in
// the prefix gives the first position.
int MaskedInput::PreviousInputPosition(int p) const {
    if (IsInputPosition(p)) return p;
    for (int q = p - 1; q >= PrefixLength(); --q) {
        if (IsInputPosition(q)) return q;
    }
    return PrefixLength();
}

// The 0 it returns lets InsertInputChar and ReplaceInputChar add it to their position unchanged.
int MaskedInput::CheckLength() {
    if (limit_ && input_.size() > limit_) input_ = lastAccepted_;
    lastAccepted_ = input_;
    return 0;
}

int MaskedInput::DeleteInputRange(int& start, int& end) {
    int removed = 0;
    int lowest = -1, highest = -1;
    char lowestChar = 0, highestChar = 0;
    // Walks down from end - 1 so that each erase leaves the lower indices valid; highest ends as
    // the first character removed and lowest as the last.
    for (int p = end - 1; p >= start; --p) {
        if (!IsInputChar(p)) continue;
        const std::size_t at = static_cast<std::size_t>(p - PrefixLength());
        if (highest < 0) {
            highest = p;
            highestChar = input_[at];
        }
        lowest = p;
        lowestChar = input_[at];
        input_.erase(at, 1);
        ++removed;
    }
    if (removed) {
        // A line break is CR LF: removing one half removes the other.
        const std::size_t at = static_cast<std::size_t>(lowest - PrefixLength());
        if (lowestChar == '\r' && at < input_.size() && input_[at] == '\n') {
            input_.erase(at, 1);
            ++removed;
        }
        // When start lies in the input, a removed LF takes the CR just before start, and start
        // moves back onto it: "a\r\nb" with [2, 3) ends as "ab" with start 1.
        if (highestChar == '\n' && start > PrefixLength() &&
            input_[static_cast<std::size_t>(start - 1 - PrefixLength())] == '\r') {
            input_.erase(static_cast<std::size_t>(start - 1 - PrefixLength()), 1);
            --start;
            ++removed;
        }
    }
    return removed;
}

int MaskedInput::InsertInputChar(int p, char c) {
    // A point outside the input is clamped from p + 1: into the first position from the prefix, to
    // the end from the suffix. The position is returned even when CheckLength undid the insert.
    if (!IsInputPosition(p)) p = NextInputPosition(p + 1);
    input_.insert(static_cast<std::size_t>(p - PrefixLength()), 1, c);
    return p + CheckLength();
}

int MaskedInput::ReplaceInputChar(int p, char c) {
    if (!IsInputChar(p)) p = NextInputPosition(p + 1);
    // At the input's end there is no character to replace, so the clamp lands on no character and
    // -1 is returned.
    if (!IsInputChar(p)) return -1;
    input_[static_cast<std::size_t>(p - PrefixLength())] = c;
    return p + CheckLength();
}

MaskedInput::Edit MaskedInput::TypeChar(char c, int start, int end) {
    Edit edit;
    const std::string before = input_;
    auto put = [&](int at) {
        // A CR goes in as CR LF.
        int result = insertMode || start != end ? InsertInputChar(at, c) : ReplaceInputChar(at, c);
        // The LF goes right after the CR, and its returned position puts the caret after both.
        if (result >= 0 && c == '\r') result = InsertInputChar(result + 1, '\n');
        return result;
    };
    if (start == end) {
        // A caret on a literal beeps and jumps to the nearest input position, changing nothing:
        // 'x' at 2 of "Time:12s" gives caret 5.
        if (!IsInputPosition(start)) {
            edit.beep = true;
            edit.caret = NextInputPosition(start);
            return edit;
        }
        const int result = put(start);
        edit.beep = result < 0;
        edit.caret = result >= 0 ? result + 1 : start;
    } else {
        int s = start, e = end;
        // A selection that holds no typed character cannot be replaced, so the key beeps.
        if (!DeleteInputRange(s, e)) {
            edit.beep = true;
            edit.caret = NextInputPosition(start);
            return edit;
        }
        // s may have moved back one when the range split a CR LF pair.
        const int result = put(s);
        edit.beep = result < 0;
        edit.caret = result >= 0 ? result + 1 : s;
    }
    // An insert that the limit undid leaves the caret one too far: 30 characters at limit 30 and
    // 'b' at 30 give caret 31, cut back here to 30, with no beep.
    if (input_ == before) edit.caret = std::min(edit.caret, PrefixLength() + static_cast<int>(input_.size()));
    edit.changed = input_ != before;
    return edit;
}

MaskedInput::Edit MaskedInput::Backspace(int start, int end) {
    Edit edit;
    int s = start, e = end;
    if (start == end) {
        // Without a selection the range is the character left of the caret, [start - 1, start).
        s = start - 1;
        e = start;
    }
    // Moves left over literals until something is deleted or position 0.
    while (s >= 0 && !DeleteInputRange(s, e)) {
        --s;
        --e;
    }
    // s reaches -1 only when every shifted range held literals alone; beep is never set here.
    edit.changed = s >= 0;
    // Backspace(7, 7) on "Time:12s" removes the '2' at 6 and leaves the caret at 6.
    edit.caret = NextInputPosition(std::max(s, 0));
    return edit;
}

MaskedInput::Edit MaskedInput::DeleteKey(int start, int end) {
    Edit edit;
    int s = start, e = start == end ? start + 1 : end;
    // last is the input's end before any deletion; a range whose end passes it can hold no typed
    // character.
    const int last = PrefixLength() + static_cast<int>(input_.size());
    // Moves right until a deletion succeeds or the end passes the input.
    while (e <= last && !DeleteInputRange(s, e)) {
        ++s;
        ++e;
    }
    // On "<b>", DeleteKey(2, 2) starts with end 3 > 2, so nothing changes and the caret stays at
    // 2.
    edit.changed = e <= last;
    edit.caret = edit.changed ? NextInputPosition(s) : start;
    return edit;
}
