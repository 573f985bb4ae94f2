/*
 * Checks the plain preset records without any archive: the values a default-constructed header
 * starts with, copying and assignment of a whole preset, and the fixed names other code refers to.
 * Each test builds its own objects and touches no files, so the order of the tests does not
 * matter.
 */
#include <gtest/gtest.h>

#include "PresetData.h"

using namespace Orvane::JuceOrvaneLib;

// The number defaults are not uniform: mPlaylistPreset starts at 0 while the variation indices
// start at -1, and the instrument ids start at kNoInstrument.
TEST(PresetRecords, DefaultHeader)
{
    const PresetDataId id;
    EXPECT_EQ(id.mLegacyType, "Unknown");
    EXPECT_EQ(id.mFallbackType, "Custom");
    EXPECT_EQ(id.mVariationIdx, -1);
    EXPECT_EQ(id.mHardwareVersion, -1);
    EXPECT_EQ(id.mIsInitPreset, -1);
    EXPECT_EQ(id.mInstrumentPart1VariationIdx, -1);
    EXPECT_EQ(id.mInstrumentPart2VariationIdx, -1);
    EXPECT_EQ(id.mPlaylistPreset, 0);
    EXPECT_EQ(id.mInstrumentId, kNoInstrument);
    EXPECT_EQ(id.mInstrumentPart1, kNoInstrument);
    EXPECT_EQ(id.mInstrumentPart2, kNoInstrument);
    EXPECT_TRUE(id.mName.empty());
    EXPECT_TRUE(id.mBank.empty());
    EXPECT_TRUE(id.mMetadata.empty());
    EXPECT_FALSE(id.mIsFactory);
    EXPECT_FALSE(id.mOriginalFactory);
}

TEST(PresetRecords, CopiesCarryTheMembersThatAreNeverArchived)
{
    PresetData pd;
    pd.mId.mFallbackType = "Lead";
    pd.mId.mRuntimeText = "runtime";
    pd.mId.mRuntimeFlag1 = 1;
    // Storing the same header as a part lets the copy be checked at both levels, directly and
    // inside the vector.
    pd.mParts.push_back(pd.mId);

    const PresetData copy = pd;
    EXPECT_EQ(copy.mId.mFallbackType, "Lead");
    EXPECT_EQ(copy.mId.mRuntimeText, "runtime");
    EXPECT_EQ(copy.mId.mRuntimeFlag1, 1);
    EXPECT_EQ(copy.mParts.at(0).mRuntimeText, "runtime");

    // Assignment is a separate path from copy construction, so it gets its own check against the
    // first object.
    PresetData assigned;
    assigned = copy;
    EXPECT_EQ(assigned, pd);
}

TEST(PresetRecords, ModuleConstants)
{
    EXPECT_EQ(PresetData::kDefaultMacroNames[0], "Brightness");
    EXPECT_EQ(PresetData::kDefaultMacroNames[1], "Timbre");
    EXPECT_EQ(PresetData::kDefaultMacroNames[2], "Time");
    EXPECT_EQ(PresetData::kDefaultMacroNames[3], "Movement");
    EXPECT_EQ(kUserFactoryFolders, (std::vector<std::string>{"Factory", "User"}));
    EXPECT_EQ(PresetDataId::kMetadataInstrumentVersionPart1, "InstVersionPart1");
    EXPECT_EQ(PresetDataId::kMetadataTonebayVersionFirstSaved, "TBVersionFirst");
    EXPECT_EQ(PresetDataId::kMetadataCharacNameSeparator, "|");
}
