// A shot's file name in every place either program shows it or writes it into
// a text, message boxes included: each shows the name as the file system
// gives it, converted once (stray bytes as Windows-1252, controls as visible
// marks), and a plan's texts converted from Windows-1252; the texts are valid
// UTF-8 and a file the programs write holds UTF-8 throughout.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/util/hcMessages.h"
#include "platform/text/cp1252.h"
#include "testsupport/common/shown_names.h"
#include "tests/shown_names.h"
#include "tickwell/records/helpers/twMessages.h"

namespace {

using shown_names::Place;

TEST(ShownNames, EveryPlaceInBothProgramsShowsTheNameAsTheFileSystemGivesIt) {
    platform::ScopedScriptedUi ui;
    const std::pair<const char*, shown_names::Program> programs[] = {{"Ostaline", shown_names::Ostaline(*ui)},
                                                                     {"Tickwell", shown_names::Tickwell(*ui)}};
    for (const testsupport::ShownName& name : testsupport::ShownNames()) {
        SCOPED_TRACE(name.shown);
        for (const auto& [program, form] : programs) {
            const std::string path = form.writeShot(name.bytes + ".DAT");
            for (const Place& place : form.places) {
                const std::string text = place.shown(path);
                EXPECT_TRUE(platform::IsValidUtf8(text)) << place.where << ": " << text;
                const std::string expected = place.controlsKept ? platform::ToXmlSafeUtf8(name.bytes) : name.shown;
                EXPECT_NE(text.find(expected), std::string::npos) << place.where << ": " << text;
                if (place.planTexts) {
                    EXPECT_NE(text.find(shown_names::kPlanTextShown), std::string::npos) << place.where << ": " << text;
                }
            }
        }
    }
}

// A message cut to its box's buffer ends at a whole character, in both
// programs' boxes, whatever the name's length, and is cut no shorter.
TEST(ShownNames, AMessageCutToItsBoxEndsAtAWholeCharacter) {
    platform::ScopedScriptedUi ui;
    std::string name;
    for (int i = 0; i < 400; ++i) {
        name += i % 3 ? "\xE2\x82\xAC" : "\xC3\xBC";  // € and ü
        const std::string tickwellText =
            shown_names::Message(*ui, [&] { ErrorBox("Cannot write shot file %s", name.c_str()); });
        const std::string ostalineText =
            shown_names::Message(*ui, [&] { ShowWarning("Cannot open file %s", name.c_str()); });
        for (const auto& [text, limit] : {std::pair{tickwellText, 259u}, std::pair{ostalineText, 1023u}}) {
            ASSERT_TRUE(platform::IsValidUtf8(text)) << i;
            ASSERT_LE(text.size(), limit) << i;
            const bool whole =
                text.size() >= name.size() && text.compare(text.size() - name.size(), name.size(), name) == 0;
            ASSERT_TRUE(whole || text.size() + 3 > limit) << i << ": cut more than a character";
        }
    }
}

}  // namespace
