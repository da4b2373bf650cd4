/*
 * Checks MaskedInput without a window: how masks split into literals, how typing, Backspace and
 * Delete keep those literals, the undo at the text limit, overwrite at the input's end, and the CR
 * LF pairing.
 */
#include <gtest/gtest.h>

#include "tickwell/app/maskededit/MaskedInput.h"

namespace {

TEST(MaskedInputTest, MasksSplitIntoLiteralsAroundTheMarker) {
    struct Case {
        const char* mask;
        int accepted;
        const char* shownWithInputAb;
    };
    // The rejected masks "##", "" and "none" keep the default "#", so the input shows alone;
    // "##:#" gives the literal "#:".
    for (const Case& c : {Case{"#", 1, "ab"}, Case{"Pre: #", 1, "Pre: ab"}, Case{"(#)", 1, "(ab)"},
                          Case{"##:#", 1, "#:ab"}, Case{"##", 0, "ab"}, Case{"", 0, "ab"}, Case{"none", 0, "ab"}}) {
        MaskedInput input;
        // The input is set before the mask, so each case also shows that SetMask keeps it.
        input.SetInputText("ab", 0);
        EXPECT_EQ(input.SetMask(c.mask), c.accepted) << c.mask;
        EXPECT_EQ(input.FullText(), c.shownWithInputAb) << c.mask;
    }
}

TEST(MaskedInputTest, FiveLiteralsBeforeAndOneAfterStayWhateverIsTyped) {
    MaskedInput input;
    ASSERT_EQ(input.SetMask("Time:#s"), 1);
    EXPECT_EQ(input.NextInputPosition(0), 5) << "Home puts the caret after the five";
    MaskedInput::Edit edit = input.TypeChar('1', 5, 5);
    EXPECT_EQ(+edit.caret, 6);
    edit = input.TypeChar('2', 6, 6);
    EXPECT_EQ(input.FullText(), "Time:12s");
    edit = input.TypeChar('x', 2, 2);  // on a literal
    EXPECT_TRUE(edit.beep);
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(+edit.caret, 5);
    edit = input.Backspace(5, 5);  // nothing typed left of the caret
    EXPECT_EQ(input.FullText(), "Time:12s");
    edit = input.Backspace(7, 7);
    EXPECT_EQ(input.FullText(), "Time:1s");
    EXPECT_EQ(+edit.caret, 6);
    // Both clamps: 2 in the prefix goes to 5, and 7, past the "1" that ends at 6, comes back to 6.
    EXPECT_EQ(input.PreviousInputPosition(2), 5);
    EXPECT_EQ(input.NextInputPosition(7), 6);
}

TEST(MaskedInputTest, AnInsertBeyondTheLimitIsUndoneAndOverwriteBeepsAtTheEnd) {
    MaskedInput input;
    input.SetLimit(30);
    input.SetInputText(std::string(30, 'a'), 0);
    // At the limit the insert is undone, and this shows only in changed, not in beep.
    const MaskedInput::Edit edit = input.TypeChar('b', 30, 30);
    EXPECT_EQ(input.Input(), std::string(30, 'a'));
    EXPECT_FALSE(edit.changed);

    MaskedInput overwrite;
    overwrite.SetInputText("abc", 0);
    overwrite.insertMode = false;
    EXPECT_EQ(overwrite.TypeChar('X', 1, 1).caret, 2);
    EXPECT_EQ(overwrite.Input(), "aXc");
    // At 3 no character is left to overwrite, so ReplaceInputChar gives -1 and the key beeps.
    EXPECT_TRUE(overwrite.TypeChar('Y', 3, 3).beep);
    EXPECT_EQ(overwrite.Input(), "aXc");
    overwrite.TypeChar('Z', 0, 2);  // a selection is replaced whatever the mode
    EXPECT_EQ(overwrite.Input(), "Zc");
}

TEST(MaskedInputTest, DeletingHalfALineBreakRemovesBoth) {
    MaskedInput input;
    input.SetInputText("a\r\nb", 0);
    int start = 1, end = 2;  // the CR
    EXPECT_EQ(input.DeleteInputRange(start, end), 2);
    EXPECT_EQ(input.Input(), "ab");

    // With the default mask the input and shown positions coincide, so index 1 puts the pair back
    // between 'a' and 'b'.
    input.SetInputText("\r\n", 1);
    start = 2;
    end = 3;  // the LF
    EXPECT_EQ(input.DeleteInputRange(start, end), 2);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(input.Input(), "ab");

    MaskedInput typed;
    // A CR typed alone goes in as the full pair.
    typed.TypeChar('\r', 0, 0);
    EXPECT_EQ(typed.Input(), "\r\n");
}

TEST(MaskedInputTest, DeleteMovesRightOverLiteralsUntilSomethingGoes) {
    MaskedInput input;
    input.SetMask("<#>");
    input.SetInputText("ab", 0);
    // Position 0 is the literal '<', so Delete shifts to [1, 2) and removes 'a'.
    MaskedInput::Edit edit = input.DeleteKey(0, 0);
    EXPECT_TRUE(edit.changed);
    EXPECT_EQ(input.FullText(), "<b>");
    edit = input.DeleteKey(2, 2);  // on the suffix
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(input.FullText(), "<b>");
}

}  // namespace
