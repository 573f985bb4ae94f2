/*
 * Reads preset archives assembled by hand, number by number, and checks the resulting records; it
 * also reads back what the writer produces and feeds in damaged text to check the errors. Helpers
 * build a header for a given class version and the text around it, and ReadPreset turns that into
 * a record. The order of items matters throughout: a type's class information stands at its first
 * use in an archive, so a collection written with or without it in the wrong place shifts what
 * follows.
 */
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "ArchiveText.h"

using namespace Orvane::JuceOrvaneLib;
using ArchiveText::kHead;
using ArchiveText::ReadPreset;
using ArchiveText::Str;
using ArchiveText::Write;

namespace
{

// Items of one header record after its class information, in the given class version.
std::string HeaderItems(unsigned int v)
{
    // Class version 0 has four items: name, mTextA, legacy type and the factory flag. There is no
    // bank and no instrument.
    if (v == 0)
        return Str("Pad One") + " " + Str("ta") + " " + Str("Lead") + " 1";
    // The list reads as class information 0 0, count 2, item version 0, then the strings with
    // their lengths. The 1 1 after it are mIsFactory and mFlagB.
    std::string t = Str("Pad One") + " " + Str("User") + " 22 " + Str("ta") + " " + Str("Lead") +
                    " 0 0 2 0 6 Bright 4 Warm 1 1 " + Str("tb") + " 123456789012 " + Str("1.2.3");
    if (v >= 2)
        t += " 7 8 9 1";
    if (v >= 4)
        t += " 2";
    // mIntList comes without class information: count 2, item version 0, then 5 and -6.
    if (v >= 5)
        t += " 2 0 5 -6 " + Str("tc");
    // This single number belongs to version 6 alone, hence == and not >=; from version 7 the
    // metadata map takes its place.
    if (v == 6)
        t += " 44100";
    // Class information 0 0, count 2, item version 0, then 0 0 for the pair type and the two
    // entries.
    if (v >= 7)
        t += " 0 0 2 0 0 0 6 Artist 3 Ann 4 Tags 1 x";
    // This string array is read and dropped, so ExpectedHeader has no branch for version 8.
    if (v >= 8)
        t += " 1 0 1 z";
    if (v >= 9)
        t += " 5";
    return t;
}

PresetDataId ExpectedHeader(unsigned int v)
{
    PresetDataId id;
    id.mName = "Pad One";
    id.mTextA = "ta";
    id.mLegacyType = "Lead";
    id.mIsFactory = true;
    if (v == 0)
    {
        // The archive holds no bank here; it follows from the factory flag, which HeaderItems(0)
        // sets to 1.
        id.mBank = "Factory";
        return id;
    }
    id.mBank = "User";
    id.mInstrumentId = kMirexa;
    id.mCharacteristics = {"Bright", "Warm"};
    id.mFlagB = true;
    id.mTextB = "tb";
    id.mNumber64 = 123456789012ULL;
    id.mVersion = "1.2.3";
    if (v >= 2)
    {
        id.mByte1 = 7;
        id.mByte2 = 8;
        id.mByte3 = 9;
        id.mKind = 1;
    }
    if (v >= 4)
        id.mVariationIdx = 2;
    if (v >= 5)
    {
        id.mIntList = {5, -6};
        id.mTextC = "tc";
    }
    if (v == 6)
        id.mMetadata = {{"SampleDuration", "44100"}};
    if (v >= 7)
    {
        id.mMetadata = {{"Artist", "Ann"}, {"Tags", "x"}};
        id.mArtist = "Ann";
    }
    if (v >= 9)
        id.mPlaylistPreset = 5;
    return id;
}

// A class-version-1 preset whose header has class version v and no parts.
std::string PresetWithHeader(unsigned int v)
{
    // From version 7 the header's metadata map has already introduced the string map type, so
    // mStringParameters starts at its count. Before that it needs two leading numbers of class
    // information, which makes an empty map 0 0 0 0.
    const std::string stringMap = v >= 7 ? "0 0" : "0 0 0 0";
    return kHead + " 0 1 0 " + std::to_string(v) + " " + HeaderItems(v) + " 0 0 0 7 0 0 0 0 " + stringMap;
}

// Items of a class-version-7 header with the metadata "Type" = "Pad"; first
// when it is the archive's first header, which introduces the array and map types.
std::string V7Header(const std::string& name, bool first)
{
    // The first map, 0 0 1 0 0 0, has two numbers for the map type, count 1, item version 0 and
    // two for the pair type. A later header starts at the count, which leaves 1 0.
    const std::string chars = first ? "0 0 0 0" : "0 0";
    const std::string map = first ? "0 0 1 0 0 0 " : "1 0 ";
    return Str(name) + " " + Str("User") + " 22 0  " + Str("Lead") + " " + chars + " 0 0 0  0 0  0 0 0 0 -1 0 0 0  " + map + Str("Type") + " " + Str("Pad");
}

} // namespace

TEST(ArchiveRead, EveryHeaderClassVersion)
{
    for (unsigned int v = 0; v <= 9; ++v)
    {
        SCOPED_TRACE("header class version " + std::to_string(v));
        const PresetData pd = ReadPreset(PresetWithHeader(v));
        EXPECT_EQ(pd.mId, ExpectedHeader(v));
        EXPECT_TRUE(pd.mParts.empty());
        EXPECT_TRUE(pd.mParameters.empty());
        EXPECT_TRUE(pd.mStringParameters.empty());

        // Written back at the current version and read again, nothing is lost.
        PresetData written = pd;
        const PresetData again = ReadPreset(Write(written));
        // Compared with written, not with pd, because Write rebuilds mMetadata in its argument:
        // from version 7 the Tags entry that was read is gone from written after the call.
        EXPECT_EQ(again, written);
    }
}

TEST(ArchiveRead, ClassVersionZeroHeaderOfUserPresetGetsUserBank)
{
    // An empty string is length 0 and its blank, so the next separator makes two blanks in a row.
    // The 0 after the legacy type is the factory flag that leads to the User bank.
    const std::string text = kHead + " 0 1 0 0 " + Str("n") + " 0  " + Str("Lead") + " 0 0 0 0 7 0 0 0 0 0 0 0 0";
    const PresetData pd = ReadPreset(text);
    EXPECT_EQ(pd.mId.mBank, "User");
    EXPECT_FALSE(pd.mId.mIsFactory);
}

TEST(ArchiveRead, ClassVersionZeroPresetLegacyItems)
{
    // The five legacy items stand before the header. The first goes to mByte2 and the second to
    // mByte1, so 1 2 gives byte1 2 and byte2 1. In the last row 300 is 256 + 44, which leaves 44.
    const struct
    {
        const char* items;
        std::uint8_t byte1, byte2, byte3;
        std::int32_t kind;
    } cases[] = {
        {"1 2 3 5 1", 2, 1, 3, 1},
        {"1 2 3 -2 0", 2, 1, 3, -2},
        {"0 0 0 1 0", 0, 0, 0, 1},
        {"300 255 0 0 1", 255, 44, 0, 0}, // read as 16 bits, low 8 kept
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.items);
        // The header's own version-2 bytes and kind are replaced by the legacy items.
        const std::string text = kHead + " 0 0 " + c.items + " 0 2 " + HeaderItems(2) + " 0 0 0 7 0 0 0 0 0 0 0 0";
        const PresetData pd = ReadPreset(text);
        EXPECT_EQ(pd.mId.mByte1, c.byte1);
        EXPECT_EQ(pd.mId.mByte2, c.byte2);
        EXPECT_EQ(pd.mId.mByte3, c.byte3);
        EXPECT_EQ(pd.mId.mKind, c.kind);
        EXPECT_EQ(pd.mId.mName, "Pad One");
    }
}

TEST(ArchiveRead, ClassVersionZeroMovesNumericStringParameters)
{
    // Class information, count 6, item version 0 and the pair's class information, ahead of six
    // key and value strings.
    std::string strings = " 0 0 6 0 0 0";
    for (const char* item : {"a", "0.25", "b", "abc", "c", "", "d", " 7.5e1xyz", "old", "2", "x", "1e999"})
        strings += " " + Str(item);
    // The nine zeros are the root's class information, five legacy items and the header's class
    // information. The parameter map starts out with old = 9 and x = 1.
    const std::string text = kHead + " 0 0 0 0 0 0 0 0 0 " + HeaderItems(0) + " 0 0 0 7 0 0 2 0 0 0 " + Str("old") +
                             " 9 " + Str("x") + " 1" + strings;
    const PresetData pd = ReadPreset(text);
    // A value that converts replaces the parameter; one that does not stays text.
    const std::map<std::string, float> params = {{"a", 0.25f}, {"d", 75.0f}, {"old", 2.0f}, {"x", 1.0f}};
    // Conversion skips a leading blank and stops at the first unusable character, so d becomes 75.
    // The value of x is beyond the float range, so the parameter keeps its 1 and the text remains.
    // Entries that were moved leave the text map.
    const std::map<std::string, std::string> texts = {{"b", "abc"}, {"c", ""}, {"x", "1e999"}};
    EXPECT_EQ(pd.mParameters, params);
    EXPECT_EQ(pd.mStringParameters, texts);
}

TEST(ArchiveRead, PartsAndPartListsByPresetClassVersion)
{
    // Version 2: one part, no part lists in the archive.
    {
        const std::string text = kHead + " 0 2 0 7 " + V7Header("main", true) + " 0 0 1 7 " + V7Header("part", false) +
                                 " 0 0 0 0 0 0";
        PresetData pd;
        // Filled beforehand so that the read can be seen to leave the lists alone; ReadPreset
        // would start from a fresh record and could not show this.
        pd.mPartLists = {{PresetDataId{}}};
        std::istringstream is(text);
        pd << is;
        ASSERT_EQ(pd.mParts.size(), 1u);
        EXPECT_EQ(pd.mParts[0].mName, "part");
        EXPECT_EQ(pd.mParts[0].mType, "Pad");
        EXPECT_EQ(pd.mPartLists.size(), 1u) << "absent from the archive, kept as it was";
        EXPECT_EQ(pd.mId.mType, "Pad");
    }
    // Versions 3 and 7: the part lists follow the parts; the inner arrays share
    // the parts' class information.
    for (const char* version : {"3", "7"})
    {
        SCOPED_TRACE(version);
        // After the empty parts array come class information 0 0, count 2 and item version 0 of
        // the outer list. The first inner array is 1 7 and its header, the second just 0 7.
        const std::string text = kHead + " 0 " + version + " 0 7 " + V7Header("main", true) + " 0 0 0 7 0 0 2 0 1 7 " +
                                 V7Header("list item", false) + " 0 7 0 0 1 0 0 0 1 A 0.5 1 0 " + Str("s") + " " +
                                 Str("t");
        const PresetData pd = ReadPreset(text);
        EXPECT_TRUE(pd.mParts.empty());
        ASSERT_EQ(pd.mPartLists.size(), 2u);
        ASSERT_EQ(pd.mPartLists[0].size(), 1u);
        EXPECT_EQ(pd.mPartLists[0][0].mName, "list item");
        EXPECT_EQ(pd.mPartLists[0][0].mVariationIdx, -1);
        EXPECT_TRUE(pd.mPartLists[1].empty());
        EXPECT_EQ(pd.mParameters, (std::map<std::string, float>{{"A", 0.5f}}));
        EXPECT_EQ(pd.mStringParameters, (std::map<std::string, std::string>{{"s", "t"}}));
    }
}

TEST(ArchiveRead, OlderLibraryVersionsWithoutItemVersions)
{
    // Library version 3 stores no item version after a collection count; 4 does.
    const std::string v3 = "22 serialization::archive 3 0 7 0 7 0  0  0 0  7 Unknown 0 0 1 4 Warm 0 0 0  0 0  0 0 0 0 "
                           "-1 1 5 0  0 0 1 0 0 6 Artist 3 Ann 0 0 1 0  0  0 0  7 Unknown 0 0 0 0  0 0  0 0 0 0 -1 0 0  "
                           "0 0 0 0 0 0 1 0 0 1 A 0.5 0";
    // The same record as v3 with item versions added: the list 1 4 Warm becomes 1 0 4 Warm, and
    // the part count 1 becomes 1 7.
    const std::string v4 = "22 serialization::archive 4 0 7 0 7 0  0  0 0  7 Unknown 0 0 1 0 4 Warm 0 0 0  0 0  0 0 0 0 "
                           "-1 1 0 5 0  0 0 1 0 0 0 6 Artist 3 Ann 0 0 1 7 0  0  0 0  7 Unknown 0 0 0 0 0  0 0  0 0 0 0 "
                           "-1 0 0 0  0 0 0 0 0 0 0 0 1 0 0 0 1 A 0.5 0 0";
    for (const std::string& text : {v3, v4})
    {
        // 28 characters reach just past the library version: 3 for the length and its blank, 22
        // for the signature, then blank, digit, blank.
        SCOPED_TRACE(text.substr(0, 28));
        const PresetData pd = ReadPreset(text);
        EXPECT_EQ(pd.mId.mCharacteristics, std::vector<std::string>{"Warm"});
        EXPECT_EQ(pd.mId.mIntList, std::vector<std::int32_t>{5});
        EXPECT_EQ(pd.mId.mArtist, "Ann");
        ASSERT_EQ(pd.mParts.size(), 1u);
        EXPECT_EQ(pd.mParts[0], PresetDataId{});
        EXPECT_EQ(pd.mParameters, (std::map<std::string, float>{{"A", 0.5f}}));
        EXPECT_TRUE(pd.mStringParameters.empty());
    }
}

TEST(ArchiveRead, FullRecordSurvivesWriteAndRead)
{
    PresetData pd;
    pd.mParameters = {{"Cutoff", 0.33333334f}, {"Tiny", 1e-7f}, {"Neg", -1.5f}};
    // The explicit lengths keep the bytes after the embedded zero, where a plain literal would
    // stop. Strings are stored with their length, so blanks, line feeds and zero bytes need no
    // escaping.
    pd.mStringParameters = {{"blank and\nline", std::string("a b\nc\0d", 7)}, {"raw", std::string("\x01\xff\0\x7f", 4)}};
    PresetDataId& id = pd.mId;
    id.mName = "Name with blanks";
    id.mBank = "Factory";
    // Above the signed 32-bit maximum of 2147483647, so the value has to travel as unsigned.
    id.mInstrumentId = static_cast<InstrumentId>(4000000000u);
    id.mTextA = "a";
    id.mLegacyType = "";
    id.mCharacteristics = {"Bright", "", "Warm"};
    id.mIsFactory = true;
    id.mFlagB = true;
    id.mTextB = "b";
    id.mNumber64 = std::numeric_limits<std::uint64_t>::max();
    id.mVersion = "2.0.1";
    id.mVariationIdx = 3;
    id.mByte1 = 255;
    id.mByte2 = 1;
    id.mByte3 = 128;
    id.mKind = -7;
    id.mIntList = {std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::max()};
    id.mTextC = "c";
    id.mMetadata = {{"SampleDuration", "44100"}, {"Unmirrored", "kept"}};
    id.mPlaylistPreset = 2;
    id.mHardwareVersion = 0;
    id.mIsInitPreset = 1;
    id.mOriginalPackName = "Pack";
    id.mOriginalPresetName = "Orig";
    id.mOriginalFactory = true;
    id.mInstrumentPart1 = kMirexa;
    id.mInstrumentPart2 = static_cast<InstrumentId>(60);
    id.mInstrumentPart1VariationIdx = 0;
    id.mInstrumentPart2VariationIdx = 4;
    id.mTonebayVersionFirstSaved = "5.0.0";
    id.mTonebayVersionLastSaved = "5.1.0";
    id.mInstrumentVersionPart1 = "1.0";
    id.mInstrumentVersionPart2 = "";
    id.mArtist = "Ann";
    id.mSubtype = "Soft Pad";
    id.mType = "Pad";
    id.mCharacteristicsByType = {{"Characteristics", {"Bright", "Warm"}}, {"Genres", {}}};
    // Copies id, so this has to follow the last assignment to it.
    pd.mParts = {id, PresetDataId{}};
    pd.mPartLists = {{}, {id}};

    // Write rebuilds the metadata in place; the copy takes that change, and pd keeps the original
    // string parameters for the last check.
    PresetData written = pd;
    const PresetData back = ReadPreset(Write(written));
    EXPECT_EQ(back, written);
    EXPECT_EQ(back.mId.mMetadata.at("Unmirrored"), "kept");
    EXPECT_EQ(back.mStringParameters, pd.mStringParameters);
}

TEST(ArchiveRead, NeverArchivedMembersKeepTheirDefaults)
{
    PresetData pd;
    pd.mId.mFallbackType = "Lead";
    pd.mId.mRuntimeByte = 1;
    pd.mId.mRuntimeText = "t";
    pd.mId.mRuntimeFlag1 = 1;
    pd.mId.mRuntimeFlag2 = 1;
    // ReadPreset fills a new record, so a member that is absent from the text ends up with its
    // default value.
    EXPECT_EQ(ReadPreset(Write(pd)).mId, PresetDataId{});
}

TEST(ArchiveRead, StreamOperatorStopsAfterTheRootObjectAndLeavesTheStreamAlone)
{
    PresetData source;
    source.mId.mName = "first";
    std::stringstream stream;
    stream << Write(source) << " tail";
    // With this flag in effect the signature length 22 would be read as 34, so the read has to use
    // decimal and still hand the caller's setting back.
    stream << std::hex;
    // An unnamed locale equals just its own copies, so the comparisons below notice a swapped
    // locale even though this facet formats like the classic one. The locale owns the facet and
    // deletes it.
    stream.imbue(std::locale(std::locale::classic(), new std::numpunct<char>));
    const auto flags = stream.flags();
    const auto loc = stream.getloc();

    PresetData pd;
    pd << stream;
    EXPECT_EQ(pd.mId.mName, "first");
    EXPECT_EQ(stream.flags(), flags);
    EXPECT_EQ(stream.getloc(), loc);
    // The buffer holds a locale of its own, separate from the stream's, so it is checked as well.
    EXPECT_EQ(stream.rdbuf()->getloc(), loc);
    std::string rest;
    std::getline(stream, rest);
    // The blank is still there: the read took nothing past the last item, and another reader could
    // go on from here.
    EXPECT_EQ(rest, " tail");
}

TEST(ArchiveRead, ReplacesWhatTheRecordHeldBefore)
{
    PresetData pd;
    pd.mParameters = {{"old", 1.0f}};
    pd.mStringParameters = {{"old", "x"}};
    pd.mParts = {PresetDataId{}};
    pd.mPartLists = {{PresetDataId{}}};
    PresetData fresh;
    // The zero counts in this text must clear the old contents, not merely add nothing to them.
    std::istringstream is(Write(fresh));
    pd << is;
    EXPECT_EQ(pd, PresetData{});
}

namespace
{
enum class Failure
{
    InvalidSignature,
    UnsupportedVersion,
    InputStream,
    Runtime,
    InvalidArgument,
    OutOfRange,
    Length,
};

std::string FailureOf(const std::string& text, Failure& kind)
{
    try
    {
        ReadPreset(text);
    }
    catch (const boost::archive::archive_exception& e)
    {
        using boost::archive::archive_exception;
        // Any other archive code falls into Runtime with a prefixed message, so a row that also
        // checks the text cannot mistake it for a plain std::runtime_error.
        kind = e.code == archive_exception::invalid_signature    ? Failure::InvalidSignature
               : e.code == archive_exception::unsupported_version ? Failure::UnsupportedVersion
               : e.code == archive_exception::input_stream_error  ? Failure::InputStream
                                                                  : Failure::Runtime;
        if (kind == Failure::Runtime)
            return std::string("unexpected archive error ") + e.what();
        return e.what();
    }
    catch (const std::invalid_argument& e)
    {
        kind = Failure::InvalidArgument;
        return e.what();
    }
    catch (const std::out_of_range& e)
    {
        kind = Failure::OutOfRange;
        return e.what();
    }
    catch (const std::length_error& e)
    {
        kind = Failure::Length;
        return e.what();
    }
    catch (const std::runtime_error& e)
    {
        kind = Failure::Runtime;
        return e.what();
    }
    // Reached when the read succeeded; kind then keeps the caller's value.
    ADD_FAILURE() << "no exception";
    return {};
}

// Root and header class information and a default header, up to the class information
// of its metadata map; then the whole header with an empty map.
const std::string kMetadataMap = kHead + " 0 7 0 7 0  0  0 0  7 Unknown 0 0 0 0 0 0 0  0 0  0 0 0 0 -1 0 0 0  0 0";
const std::string kDefaultHeader = kMetadataMap + " 0 0";
// Empty parts (0 0 0 7), part lists (0 0 0 0), parameters (0 0 0 0) and string parameters (0 0).
// The last has no class information because the metadata map introduced its type.
const std::string kDefault = kDefaultHeader + " 0 0 0 7 0 0 0 0 0 0 0 0 0 0";

std::string WithMetadata(const std::string& key, const std::string& value)
{
    return kMetadataMap + " 1 0 0 0 " + Str(key) + " " + Str(value) + " 0 0 0 7 0 0 0 0 0 0 0 0 0 0";
}
} // namespace

TEST(ArchiveRead, DamagedArchivesFailWithTheirError)
{
    const std::string huge = "999999999999";
    // The largest unsigned 64-bit value, 2^64 - 1. As a part count it must give the length error,
    // as a map count the stream error.
    const std::string kMaxCount = "18446744073709551615";
    const struct
    {
        const char* name;
        std::string text;
        Failure kind;
        // Left empty where the message is not checked.
        std::string what;
    } cases[] = {
        {"empty input", "", Failure::InputStream, ""},
        {"wrong signature", "22 serialization::archivX 10 0 7", Failure::InvalidSignature, ""},
        {"signature of another length", "5 hello 10", Failure::InvalidSignature, ""},
        {"huge signature length", huge + " serialization::archive", Failure::InvalidSignature, ""},
        {"cut short inside the signature", "22 serialization::arch", Failure::InvalidSignature, "invalid signature"},
        {"cut short after the signature length", "22", Failure::InvalidSignature, "invalid signature"},
        {"cut short after the signature", "22 serialization::archive", Failure::InputStream, "input stream error"},
        {"library version 11", "22 serialization::archive 11" + kDefault.substr(kHead.size()), Failure::UnsupportedVersion,
         ""},
        {"truncated", kDefault.substr(0, 60), Failure::InputStream, ""},
        {"text where a count belongs", kHead + " 0 7 0 7 0  0  0 0  7 Unknown 0 0 x", Failure::InputStream, ""},
        {"bool out of range", kHead + " 0 7 0 7 0  0  0 0  7 Unknown 0 0 0 0 2", Failure::InputStream, ""},
        {"preset class version 10", kHead + " 0 10 0 7 0  0 ", Failure::Runtime,
         "PresetData version 10 is too high. Can't read preset."},
        {"header class version 10", kHead + " 0 7 0 10 0  0 ", Failure::Runtime,
         "PresetDataId version 10 is too high. Can't read preset."},
        {"huge string length", kHead + " 0 7 0 7 " + huge + " abc", Failure::InputStream, ""},
        {"string cut short", kHead + " 0 7 0 7 10 abc", Failure::InputStream, ""},
        {"huge part count", kDefaultHeader + " 0 0 " + huge + " 7 0 ", Failure::InputStream, ""},
        {"part count beyond any array", kDefaultHeader + " 0 0 " + kMaxCount + " 7", Failure::Length,
         "archived collection count too large"},
        {"huge parameter count", kDefaultHeader + " 0 0 0 7 0 0 0 0 0 0 " + huge + " 0 0 0 1 A", Failure::InputStream, ""},
        {"parameter count beyond any map", kDefaultHeader + " 0 0 0 7 0 0 0 0 0 0 " + kMaxCount + " 0 0 0 1 A 0.5",
         Failure::InputStream, "input stream error"},
        {"metadata count beyond any map", kMetadataMap + " " + kMaxCount + " 0 0 0 " + Str("k") + " " + Str("v"),
         Failure::InputStream, "input stream error"},
        {"huge string list count", kHead + " 0 7 0 7 0  0  0 0  7 Unknown 0 0 " + huge + " 0 1 a", Failure::InputStream,
         ""},
        {"metadata number not a number", WithMetadata("HardwareVersion", "abc"), Failure::InvalidArgument, ""},
        {"metadata number out of range", WithMetadata("IsInitPreset", "99999999999"), Failure::OutOfRange, ""},
        {"part instrument not a number", WithMetadata("InstrumentPart1", " x1"), Failure::InvalidArgument, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as InvalidSignature, the zero value. A row that throws nothing is still reported,
        // by ADD_FAILURE in FailureOf.
        Failure kind{};
        const std::string what = FailureOf(c.text, kind);
        EXPECT_EQ(kind, c.kind) << what;
        if (!c.what.empty())
        {
            EXPECT_EQ(what, c.what);
        }
    }
}
