/*
 * Checks the picture list drawn from constants: three known entries must be in it, and no entry
 * may have an empty name or belong to a screen that is not built.
 */
#include "tools/asset_check/constant_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Place and name must match in the same entry, so a right name under another constant does not
// count.
bool Names(const NameReferences& references, const std::string& place, const std::string& name) {
    return std::any_of(references.begin(), references.end(), [&](const NameReference& r) {
        return r.place == "src/core/constants.h: Constants::" + place && r.name == name;
    });
}

TEST(ConstantPictures, ChecksThePlayFieldsPicturesAndSkipsScreensNotBuilt) {
    const NameReferences found = ConstantPictures();
    EXPECT_TRUE(Names(found, "COUNTDOWN_TEXT", "P-1_countnumber03"));
    EXPECT_TRUE(Names(found, "OBSTRUCTIVE_ICON", "H-1_enemyitem_04"));
    EXPECT_TRUE(Names(found, "EFFECT_ACQUIRED_SPRITE", "HI-02_02_03"));
    for (const auto& reference : found) {
        EXPECT_FALSE(reference.name.empty()) << reference.place;
        EXPECT_FALSE(IsForScreenNotBuilt(reference.name)) << reference.name;
    }
    // These two names differ in their last digit alone, so the filter has to tell them apart by
    // more than their shared prefix.
    EXPECT_TRUE(IsForScreenNotBuilt("H-3_itemget_title_s2"));
    EXPECT_FALSE(IsForScreenNotBuilt("H-3_itemget_title_s4"));
}

}  // namespace
