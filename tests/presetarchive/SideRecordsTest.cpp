/*
 * Pins the exact text that the small records around a preset produce in a Boost text archive, and
 * reads that text back. The helpers from ArchiveText write a record to a string and read one from
 * it, with kHead as the common start. The last test feeds full preset archives, current and old,
 * to the reduced parse helper.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArchiveText.h"

using namespace Orvane::JuceOrvaneLib;
using ArchiveText::kHead;
using ArchiveText::Read;
using ArchiveText::Str;
using ArchiveText::Write;

TEST(SideRecords, FactoryModifiedFlag)
{
    for (const bool flag : {false, true})
    {
        PresetDataFactoryModified record{flag};
        const std::string text = Write(record);
        EXPECT_EQ(text, kHead + " 0 7 " + (flag ? "1" : "0"));
        EXPECT_EQ(Read<PresetDataFactoryModified>(text), record);
    }
    // The text stops after the version 7, so reading the flag itself must throw.
    EXPECT_THROW(Read<PresetDataFactoryModified>(kHead + " 0 7"), boost::archive::archive_exception);
}

TEST(SideRecords, FilesToImport)
{
    std::vector<FileToImport> files = {{"/presets/my pad.preset", "first one"}, {"", ""}};
    const std::string text = Write(files);
    // The list starts with its own entries and the count 2; class information, 0 1, comes just
    // once, before the first element. The second element is therefore two empty strings, each
    // written as length 0 with no text.
    EXPECT_EQ(text, kHead + " 0 0 2 1 0 1 " + Str("/presets/my pad.preset") + " " + Str("first one") + " 0  0 ");
    const auto back = Read<std::vector<FileToImport>>(text);
    EXPECT_EQ(back, files);
    EXPECT_TRUE(back.at(1).mPath.empty());

    FileToImport one{"a b/c d", "t e x t"};
    EXPECT_EQ(Write(one), kHead + " 0 1 7 a b/c d 7 t e x t");
    EXPECT_EQ(Read<FileToImport>(Write(one)), one);
}

TEST(SideRecords, ParseHelperReadsOnlyTheHeaderPart)
{
    PresetData source;
    source.mId.mName = "helper";
    source.mId.mType = "Pad";
    source.mId.mMetadata["Other"] = "x";
    source.mParameters = {{"A", 0.5f}};
    source.mStringParameters = {{"s", "t"}};
    source.mParts = {PresetDataId{}};
    source.mPartLists = {{}};
    const std::string text = Write(source);

    // The expected header comes from reading the same text as a full preset, so both readers must
    // agree on it.
    const auto helper = Read<PresetDataParseHelper>(text);
    EXPECT_EQ(helper.mId, ArchiveText::ReadPreset(text).mId);
    EXPECT_TRUE(helper.mParameters.empty());
    EXPECT_TRUE(helper.mStringParameters.empty());
    EXPECT_TRUE(helper.mParts.empty());
    EXPECT_TRUE(helper.mPartLists.empty());

    // Version 0: the legacy items land in the header as well.
    const std::string v0 = kHead + " 0 0 1 2 3 5 1 0 0 " + Str("old") + " 0  " + Str("Lead") + " 1 0 0 0 7";
    const auto old = Read<PresetDataParseHelper>(v0);
    EXPECT_EQ(old.mId.mName, "old");
    EXPECT_EQ(old.mId.mBank, "Factory");
    // The text holds 1 2 3 in a row, but the expected bytes are 2, 1, 3; assigning them in member
    // order would fail here.
    EXPECT_EQ(old.mId.mByte1, 2);
    EXPECT_EQ(old.mId.mByte2, 1);
    EXPECT_EQ(old.mId.mByte3, 3);
    EXPECT_EQ(old.mId.mKind, 1);

    try
    {
        Read<PresetDataParseHelper>(kHead + " 0 10 0 7");
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "PresetData version 10 is too high. Can't read preset.");
    }
}
