#pragma once
// The input model of the masked edit control COXEdit, without a window: a
// mask of fixed literal text before and after the part the user types (the
// input). The shown text is always prefix + input + suffix. Keys and
// characters are turned into changes of the input that keep the literals,
// a change that makes the input longer than the text limit is undone, and a
// key that cannot be placed asks for the warning beep.
//
// Mask syntax: the first single '#' marks the input; "##" is one literal '#'.
// The default mask "#" has no literals.

#include <cstddef>
#include <string>

class MaskedInput {
public:
    MaskedInput() { SetMask("#"); }

    // 1 when the mask holds an input marker and was taken; else 0 and the
    // previous mask stays. The input is kept (cut back to the limit).
    int SetMask(const std::string& mask);
    const std::string& Mask() const { return mask_; }

    // 0: no limit.
    void SetLimit(std::size_t limit) { limit_ = limit; }
    std::size_t Limit() const { return limit_; }

    std::string FullText() const { return prefix_ + input_ + suffix_; }
    const std::string& Input() const { return input_; }
    int PrefixLength() const { return static_cast<int>(prefix_.size()); }

    // Puts text into the input from pos (replacing in overwrite mode,
    // inserting otherwise); 0 when pos lies outside the input.
    int SetInputText(const std::string& text, int pos);
    // Empties the input, or the literals as well.
    void ClearInput(bool inputOnly);
    void ClearMask();

    bool IsInputChar(int p) const;
    bool IsInputPosition(int p) const;
    int NextInputPosition(int p) const;
    int PreviousInputPosition(int p) const;

    // Removes the input characters at positions [start, end) of the shown
    // text; half of a CR LF pair takes the other half along (start may move
    // back). Returns the number removed.
    int DeleteInputRange(int& start, int& end);
    // Inserts c at p (or at the next input position when p is none); returns
    // the position.
    int InsertInputChar(int p, char c);
    // Replaces the input character at p (or the next one); -1 when there is none.
    int ReplaceInputChar(int p, char c);
    // Undoes a change that made the input longer than the limit.
    int CheckLength();

    bool insertMode = true;

    // What a key or character did: where the caret goes, whether the input
    // changed and whether the warning beep sounds.
    struct Edit {
        int caret = 0;
        bool changed = false;
        bool beep = false;
    };
    // A typed character (CR as CR LF) with the selection [start, end).
    Edit TypeChar(char c, int start, int end);
    // Backspace and Delete with the selection [start, end).
    Edit Backspace(int start, int end);
    Edit DeleteKey(int start, int end);

private:
    std::string mask_;
    std::string prefix_, suffix_, input_;
    std::string lastAccepted_;
    std::size_t limit_ = 0;
};
