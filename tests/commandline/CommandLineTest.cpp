/*
 * Checks how arguments become an option map and how a comma-separated note list becomes integers,
 * bad notes included.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using namespace Orvane::RecoLib;

OptionMap Parse(std::vector<const char*> args)
{
    // ParseOptions gets a program name first, as it would from main; the cases expect it to be
    // absent from the map.
    args.insert(args.begin(), "sampleGenerator");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, OptionMap)
{
    EXPECT_EQ(Parse({"-f", "a", "-f", "b"}), (OptionMap{{"-f", "b"}}));
    EXPECT_EQ(Parse({"-f", "p", "extra"}), (OptionMap{{"-f", "p"}}));
    // A word that starts with a dash is taken as an option and not as a value, so -1 leaves -n
    // empty.
    EXPECT_EQ(Parse({"-n", "-1", "-f", "p"}), (OptionMap{{"-n", ""}, {"-1", ""}, {"-f", "p"}}));
    EXPECT_EQ(Parse({"", "x", "-o", "out.wav", "-f"}), (OptionMap{{"-o", "out.wav"}, {"-f", ""}}));
    EXPECT_EQ(Parse({}), OptionMap{});
}

TEST(CommandLineTest, NoteList)
{
    EXPECT_EQ(ParseNotes("60,64,67"), (std::vector<int32_t>{60, 64, 67}));
    EXPECT_EQ(ParseNotes("60,"), (std::vector<int32_t>{60}));
    EXPECT_EQ(ParseNotes(" 61, -2,+3x"), (std::vector<int32_t>{61, -2, 3}));
    EXPECT_TRUE(ParseNotes("").empty());
}

TEST(CommandLineTest, BadNoteThrows)
{
    EXPECT_THROW(ParseNotes("60,,64"), std::invalid_argument);
    EXPECT_THROW(ParseNotes(",60"), std::invalid_argument);
    EXPECT_THROW(ParseNotes("C4"), std::invalid_argument);
    EXPECT_THROW(ParseNotes("4294967296"), std::out_of_range);
}
}
