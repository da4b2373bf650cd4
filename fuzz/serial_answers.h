#pragma once
// A device's answers over the serial transport taken from a fuzz input: the
// far side of the pseudo-terminal answers each batch of bytes it takes from
// the program with the input's next part (answer_chunks.h). A command the
// program writes at once reaches the far side as one batch; one the line
// hands on in pieces takes a part for each piece, as a device that answers
// each piece would. For the seeds, what a simulator answers on the line is
// captured the same way.

#include <string>
#include <string_view>

#include "fuzz/answer_chunks.h"
#include "testsupport/simulator/pty_instrument.h"

namespace fuzz {

// From now on the far side answers from the chunks, which must outlive its
// answering: until another answerer takes the line or the server stops.
template <typename Simulator>
void AnswerSerialFrom(testsupport::PtyServer<Simulator>& far, AnswerChunks& chunks) {
    far.AnswerWith([&chunks](std::string_view) { return std::string(chunks.Next()); });
}

// From now on the far side answers each batch with answer(batch), and the
// answers are appended to answers, separated as AnswerSerialFrom splits
// them. Read answers once the server has stopped.
template <typename Simulator, typename Answer>
void RecordSerialAnswers(testsupport::PtyServer<Simulator>& far, Answer answer, std::string& answers) {
    far.AnswerWith([answer, &answers, first = true](std::string_view batch) mutable {
        std::string reply = answer(batch);
        if (!first) answers += kAnswerSeparator;
        first = false;
        answers += reply;
        return reply;
    });
}

}  // namespace fuzz
