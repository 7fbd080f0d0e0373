/*
 * Runs the sound call scanner over short source snippets held as strings and compares the names
 * and places it reports. A helper first gathers constants from an optional second text and from
 * the snippet itself, because a call may pass a named constant instead of a literal. The tests
 * cover how names are formed, where constants are found, how lines are counted and how comments
 * are blanked out.
 */
#include "tools/asset_check/sound_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `definitions` plays the part of another source file. Only the names are returned; places have a
// test of their own.
std::vector<std::string> Sounds(const std::string& code, const std::string& definitions = "") {
    SourceConstants constants;
    CollectConstants(definitions, constants);
    CollectConstants(code, constants);
    std::vector<std::string> names;
    for (const auto& reference : SoundCalls("a.cpp", code, constants)) {
        names.push_back(reference.name);
    }
    return names;
}

// An empty `sounds` means the snippet must give no reference at all.
struct Case {
    const char* code;
    std::vector<std::string> sounds;
};

TEST(SoundCalls, NamesEachSoundAsTheSoundManagerDoes) {
    // Numbers are padded to at least two digits: 5 gives SE-05, 007 gives SE-07 and 120 stays
    // BGM-120. Text is used as it stands, and a qualified constant such as Owner::kMusic is found
    // by its last part.
    const std::vector<Case> cases = {
        {"PlaySound(5);", {"SE-05"}},
        {"PlaySound(12, callback);", {"SE-12"}},
        {"m.PlaySound( 007 );", {"SE-07"}},
        {"PlaySound(0);", {"SE-00"}},
        {"PlaySoundLoop(9, [](int) {});", {"SE-09"}},
        {"PlayMusic(3);", {"BGM-03"}},
        {"PlayMusic(120);", {"BGM-120"}},
        {"PlaySound(\"SE_06_B\");", {"SE_06_B"}},
        {"constexpr int kHide = 5;\nPlaySound(kHide);", {"SE-05"}},
        {"static constexpr std::uint32_t kMusic{2};\nPlayMusic(Owner::kMusic);", {"BGM-02"}},
        {"static constexpr std::string_view SE_17_B = \"SE_17_B\";\n"
         "PlaySound(Sound_Name::SE_17_B);",
         {"SE_17_B"}},
        // A constant the sources do not define is not guessed at.
        {"PlaySound(Sound_Name::SE_99);", {}},
        // Decided at run time: nothing to check.
        {"PlaySound(id);", {}},
        {"PlaySound(Sound_Name::GetSoundName(id));", {}},
        {"PlayMusic(m_iMusic + 1);", {}},
        {"void PlaySound(int id, CallbackID callback = nullptr);", {}},
        // Comments are not calls, and a quote between digits is a separator.
        {"// PlaySound(4);\n/* PlayMusic(8); */ int n = 1'000; PlaySound(1);", {"SE-01"}},
        {"RePlaySound(4); PlaySounds(4);", {}},
    };
    for (const auto& c : cases) {
        // All cases share this line, so the snippet is printed to show which one failed.
        EXPECT_EQ(Sounds(c.code), c.sounds) << c.code;
    }
}

TEST(SoundCalls, ConstantsComeFromOtherFilesAndEveryValueIsChecked) {
    const std::string header =
        "static constexpr int kResetSound = 7;\n"
        "static constexpr std::string_view SE_06_B = \"SE_06_B\";\n";
    // A number from another file is still padded into a name, while a text constant is already the
    // full name.
    EXPECT_EQ(Sounds("PlaySound(kResetSound);", header), std::vector<std::string>{"SE-07"});
    EXPECT_EQ(Sounds("PlaySound(SE_06_B);", header), std::vector<std::string>{"SE_06_B"});
    // Two constants of one name in different places: the call may mean either.
    EXPECT_EQ(Sounds("PlaySound(kTick);", "constexpr int kTick = 3;\nconstexpr int kTick = 4;"),
              (std::vector<std::string>{"SE-03", "SE-04"}));
    // A file's own constant hides those of other files.
    SourceConstants everywhere;
    // The shared set now holds both 99 and 3 for kTick, but the scanned file defines 3 itself, so
    // one reference is expected and not two.
    CollectConstants("constexpr int kTick = 99;", everywhere);
    CollectConstants("constexpr int kTick = 3;", everywhere);
    const auto own = SoundCalls("a.cpp", "constexpr int kTick = 3;\nPlaySound(kTick);", everywhere);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].name, "SE-03");
}

TEST(SoundCalls, PlacesKeepTheirLineThroughComments) {
    const std::string code =
        "/* a comment\n   over two lines */\n"
        "void F() {\n"
        "    Sound().PlayMusic(2);  // \"quoted\n"
        "}\n";
    const auto found = SoundCalls("src/f.cpp", code, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].place, "src/f.cpp:4: PlayMusic(2)");
    EXPECT_EQ(found[0].name, "BGM-02");
}

TEST(SoundCalls, WithoutCommentsKeepsStringsAndLineBreaks) {
    // Each comment character turns into one space and line breaks stay, so positions still match
    // the input. Comment marks inside the plain string and the raw string are ordinary text and
    // remain.
    const std::string text = "a = \"//not\"; // gone\nb = R\"x(/* kept */)x\"; /* gone\n */ c";
    EXPECT_EQ(WithoutComments(text),
              "a = \"//not\";        \nb = R\"x(/* kept */)x\";        \n    c");
}

}  // namespace
