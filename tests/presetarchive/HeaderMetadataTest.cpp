/*
 * Checks how a header's metadata map and its typed members follow each other. Reading fills the
 * members from the keys and keeps the map; writing rebuilds the map from the members, in the
 * record itself. PresetWithMetadata assembles a default preset around a given map for the reading
 * side, and Rebuilt writes a header and returns the map left behind. Two tests cover class
 * versions where a single number replaces the map or a separate field follows it.
 */
#include <map>
#include <stdexcept>
#include <string>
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
using Metadata = std::map<std::string, std::string>;
using ByType = std::map<std::string, std::vector<std::string>>;

// A default preset whose header carries the given metadata map.
std::string PresetWithMetadata(const Metadata& md, const std::string& headerVersion = "7",
                               const std::string& afterMap = "")
{
    // Class information, count and item version; an empty map ends here as 0 0 0 0.
    std::string map = "0 0 " + std::to_string(md.size()) + " 0";
    bool first = true;
    for (const auto& [key, value] : md)
    {
        // The pair type's class information stands before the first entry alone; repeating it
        // would shift the entries that follow.
        map += first ? " 0 0 " : " ";
        first = false;
        map += Str(key) + " " + Str(value);
    }
    return kHead + " 0 7 0 " + headerVersion + " 0  0  0 0  7 Unknown 0 0 0 0 0 0 0  0 0  0 0 0 0 -1 0 0 0  " + map +
           afterMap + " 0 0 0 7 0 0 0 0 0 0 0 0 0 0";
}

PresetDataId HeaderRead(const Metadata& md)
{
    return ReadPreset(PresetWithMetadata(md)).mId;
}

// mMetadata after a write of the header.
Metadata Rebuilt(PresetDataId id)
{
    PresetData pd;
    pd.mId = std::move(id);
    // The returned text is dropped: the call is made for its effect on pd.
    Write(pd);
    return pd.mId.mMetadata;
}
} // namespace

TEST(HeaderMetadata, ParsedIntoTypedMembers)
{
    const PresetDataId id = HeaderRead({{"PlaylistPreset", "3"},
                                        {"InstrumentPart1", "22"},
                                        {"InstrumentPart2", "-1"},
                                        {"InstrumentPart1VariationIdx", "2"},
                                        {"InstVersionPart1", "1.2"},
                                        {"TBVersionFirst", "5.0"},
                                        {"TBVersionLast", "5.1"},
                                        {"OriginalPackName", "Pack"},
                                        {"OriginalPresetName", "Orig"},
                                        {"Artist", "Ann"},
                                        {"Subtype", "Soft Pad"},
                                        {"Type", "Pad"},
                                        {"HardwareVersion", " 12abc"},
                                        {"IsInitPreset", "+1"},
                                        {"Tags", "t1"},
                                        {"Unknown key", "u"}});
    EXPECT_EQ(id.mPlaylistPreset, 3);
    EXPECT_EQ(id.mInstrumentPart1, kMirexa);
    EXPECT_EQ(static_cast<std::uint32_t>(id.mInstrumentPart2), 0xFFFFFFFFu);
    EXPECT_EQ(id.mInstrumentPart1VariationIdx, 2);
    // The map has no key for this one, so the member stays at its default.
    EXPECT_EQ(id.mInstrumentPart2VariationIdx, -1);
    EXPECT_EQ(id.mInstrumentVersionPart1, "1.2");
    EXPECT_EQ(id.mInstrumentVersionPart2, "");
    EXPECT_EQ(id.mTonebayVersionFirstSaved, "5.0");
    EXPECT_EQ(id.mTonebayVersionLastSaved, "5.1");
    EXPECT_EQ(id.mOriginalPackName, "Pack");
    EXPECT_EQ(id.mOriginalPresetName, "Orig");
    EXPECT_EQ(id.mArtist, "Ann");
    EXPECT_EQ(id.mSubtype, "Soft Pad");
    EXPECT_EQ(id.mType, "Pad");
    // Parsing skipped the leading blank and stopped at the letters.
    EXPECT_EQ(id.mHardwareVersion, 12);
    EXPECT_EQ(id.mIsInitPreset, 1);
    // The map keeps every key it was read with.
    EXPECT_EQ(id.mMetadata.size(), 16u);
    EXPECT_EQ(id.mMetadata.at("Tags"), "t1");
    EXPECT_EQ(id.mMetadata.at("Unknown key"), "u");
}

TEST(HeaderMetadata, OriginalFactoryAndPlaylistValues)
{
    const struct
    {
        std::string original;
        bool factory;
        std::string playlist;
        std::int32_t playlistValue;
        bool playlistWritten;
    } cases[] = {
        {"2", true, "3", 3, true},
        {"1", true, "1", 1, true},
        {"0", false, "0", 0, false},
        {"-1", false, "-4", -4, false},
    };
    // For the factory flag 2 reads as true but goes back as 1, and -1 reads as false. The playlist
    // member takes its number as it is, yet 0 and -4 are left out of the rebuilt map.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.original + " / " + c.playlist);
        const PresetDataId id = HeaderRead({{"OriginalFactory", c.original}, {"PlaylistPreset", c.playlist}});
        EXPECT_EQ(id.mOriginalFactory, c.factory);
        EXPECT_EQ(id.mPlaylistPreset, c.playlistValue);
        const Metadata md = Rebuilt(id);
        EXPECT_EQ(md.count("OriginalFactory"), c.factory ? 1u : 0u);
        if (c.factory)
        {
            EXPECT_EQ(md.at("OriginalFactory"), "1");
        }
        EXPECT_EQ(md.count("PlaylistPreset"), c.playlistWritten ? 1u : 0u);
    }
}

TEST(HeaderMetadata, CharacteristicsText)
{
    // A semicolon ends a segment, the first comma parts the type name from its values, and a bar
    // separates the values.
    const struct
    {
        std::string text;
        ByType byType;
    } cases[] = {
        {"Characteristics,Bright|Warm;Genres,Ambient;", {{"Characteristics", {"Bright", "Warm"}}, {"Genres", {"Ambient"}}}},
        {";;Styles;", {{"Styles", {}}}},
        {"Genres,;", {{"Genres", {}}}},
        {"A,x||y,z;A,w", {{"A", {"w"}}}}, // later segment wins, extra pieces ignored
        {",,;B,b", {{"B", {"b"}}}},       // a segment of commas names no type
        {"", {{"Kept", {"k"}}}},           // no segment: the lists stay as they were
        {";", {{"Kept", {"k"}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        PresetData pd;
        // An entry present beforehand shows whether the read merges or clears. The text therefore
        // goes into pd directly and not through ReadPreset, which begins with a fresh record.
        pd.mId.mCharacteristicsByType = {{"Kept", {"k"}}};
        std::istringstream is(PresetWithMetadata({{"Characteristics", c.text}}));
        pd << is;
        ByType expected = c.byType;
        // A text with a named segment adds to the lists, so Kept must still be there; the last two
        // rows list it themselves.
        if (!c.text.empty() && c.text != ";")
            expected.emplace("Kept", std::vector<std::string>{"k"});
        EXPECT_EQ(pd.mId.mCharacteristicsByType, expected);
    }

    PresetDataId id;
    id.mCharacteristicsByType = {{"Genres", {}}, {"Characteristics", {"Bright", "Warm"}}};
    // Types come out in map order, so Characteristics precedes Genres, and an empty list still
    // writes its name and comma.
    EXPECT_EQ(Rebuilt(id).at("Characteristics"), "Characteristics,Bright|Warm;Genres,;");

    // Without the key the lists are emptied.
    PresetData pd;
    pd.mId.mCharacteristicsByType = {{"Kept", {"k"}}};
    std::istringstream is(PresetWithMetadata({}));
    pd << is;
    EXPECT_TRUE(pd.mId.mCharacteristicsByType.empty());
}

TEST(HeaderMetadata, RebuildOnWrite)
{
    EXPECT_TRUE(Rebuilt(PresetDataId{}).empty());

    PresetDataId id;
    // Artist is dropped because its member is empty, and Type is taken from mType instead of the
    // stale entry. Tags is dropped too, while SampleDuration and Extra pass through.
    id.mMetadata = {{"Tags", "old"}, {"SampleDuration", "44100"}, {"Extra", "e"}, {"Type", "stale"}, {"Artist", "x"}};
    id.mInstrumentPart1 = kMirexa;
    // 0 is a set value here; the default of -1 writes no key.
    id.mInstrumentPart2VariationIdx = 0;
    id.mType = "Pad";
    id.mHardwareVersion = 0;
    id.mIsInitPreset = -2;
    // InstVersionPart1 is expected even with empty text, since the instrument of part 1 is set.
    // Part 2 has no instrument yet and gets neither key.
    const Metadata expected = {{"SampleDuration", "44100"},
                               {"Extra", "e"},
                               {"InstrumentPart1", "22"},
                               {"InstVersionPart1", ""},
                               {"InstrumentPart2VariationIdx", "0"},
                               {"Type", "Pad"},
                               {"HardwareVersion", "0"},
                               {"IsInitPreset", "-2"}};
    EXPECT_EQ(Rebuilt(id), expected);

    // Rebuilt works on a copy, so id still has the settings from above. The number is beyond the
    // signed 32-bit range and must be printed as unsigned.
    id.mInstrumentPart2 = static_cast<InstrumentId>(4000000000u);
    id.mInstrumentVersionPart2 = "2.0";
    const Metadata md = Rebuilt(id);
    EXPECT_EQ(md.at("InstrumentPart2"), "4000000000");
    EXPECT_EQ(md.at("InstVersionPart2"), "2.0");
}

TEST(HeaderMetadata, ClassVersionSixSampleDuration)
{
    const std::string base = kHead + " 0 1 0 6 0  0  0 0  7 Unknown 0 0 0 0 0 0 0  0 0  0 0 0 0 -1 0 0 0  ";
    const std::string tail = " 0 0 0 7 0 0 0 0 0 0 0 0";
    // Version 6 has one number in place of the map: 0 yields no entry, and 44100 becomes the text
    // of SampleDuration.
    EXPECT_TRUE(ReadPreset(base + "0" + tail).mId.mMetadata.empty());
    EXPECT_EQ(ReadPreset(base + "44100" + tail).mId.mMetadata, (Metadata{{"SampleDuration", "44100"}}));
}

TEST(HeaderMetadata, ClassVersionNinePlaylistFieldWins)
{
    // Version 9 adds a dropped array of strings and the plain playlist field.
    const std::string text = PresetWithMetadata({{"PlaylistPreset", "3"}}, "9", " 1 0 1 z 5");
    // The plain field overrides the value parsed from the map, whereas the map itself keeps its 3.
    EXPECT_EQ(ReadPreset(text).mId.mPlaylistPreset, 5);
    EXPECT_EQ(ReadPreset(text).mId.mMetadata.at("PlaylistPreset"), "3");
}
