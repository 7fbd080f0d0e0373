/*
 * Covers small holders and the two first-start steps that copy or update files. The row holder is
 * filled from a JSON array of arrays and turns each cell into text. The copier decides from one
 * saved preference whether its work is done, while copying and updating raise their completion
 * signals before the call returns.
 */
#include "core/copy_internal_to_external.h"
#include "core/file_stream_holder.h"
#include "core/player_pref_name.h"
#include "core/string_holder.h"
#include "core/update_file_to_external.h"
#include "engine/store/player_prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FileStreamHolderTest, InitTakesRowsOfCellsInOrder) {
    FileStreamHolder holder;
    // Numbers become text and null an empty string, so later cells keep their column. The last
    // element is no array and gives an empty row instead of being dropped, which keeps the row
    // indexes in step.
    holder.Init(nlohmann::json::parse(R"([["id", "name"], [1, "Aries", null, 2.5], [], "odd"])"));
    ASSERT_EQ(holder.content.size(), 4u);
    EXPECT_EQ(holder.content[0].content, (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(holder.content[1].content, (std::vector<std::string>{"1", "Aries", "", "2.5"}));
    EXPECT_TRUE(holder.content[2].content.empty());
    EXPECT_TRUE(holder.content[3].content.empty());

    holder.Init(nlohmann::json::object());
    EXPECT_TRUE(holder.content.empty());
}

TEST(StringHolderTest, KeepsItsLines) {
    const StringHolder holder({"a", "b"});
    EXPECT_EQ(holder.content, (std::vector<std::string>{"a", "b"}));
}

TEST(CopyInternalToExternalTest, IsCopiedOnlyWhenThePreferenceHoldsOne) {
    // Only the integer 1 counts as copied: 0, 2, the text "1" and a missing key all give false.
    struct Case {
        engine::PrefMap saved;
        bool copied;
    };
    const std::string key(PlayerPrefName::RESOURCES_COPIED);
    const Case cases[] = {
        {{{key, 1}}, true},  {{{key, 0}}, false},
        {{{key, 2}}, false}, {{{key, std::string("1")}}, false},
        {{}, false},
    };
    CopyInternalToExternal copier;
    for (const Case& c : cases) {
        engine::PlayerPrefs::UseInMemory(c.saved);
        EXPECT_EQ(copier.IsCopied(), c.copied);
    }
}

TEST(CopyInternalToExternalTest, CopyAndUpdateCompleteAtOnce) {
    CopyInternalToExternal copier;
    UpdateFileToExternal updater;
    int copied = 0;
    int updated = 0;
    // Both listeners must be connected before the calls, because the signals fire inside them and
    // nothing here runs a frame afterwards.
    auto a = copier.OnCopyCompleted.Connect([&] { ++copied; });
    auto b = updater.OnUpdateFileComplete.Connect([&] { ++updated; });
    copier.DoCopy();
    updater.UpdateFile();
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(updated, 1);
}

}  // namespace
