/*
 * Runs PresetData::ConvertAllDeprecatedStuff on hand-written preset headers and compares the type,
 * subtype, characteristics and grouped characteristics that come out. Each case pairs a Header
 * with the expected Result. Make copies the Header into a fresh PresetDataId, and Check converts
 * that in place and compares it field by field. The tests are split by what decides the outcome:
 * the legacy type with the name and words, the instrument, the factory flag, or a group map that
 * is already filled.
 */
#include "PresetData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Orvane::JuceOrvaneLib;

namespace
{
using Words = std::vector<std::string>;
using Groups = std::map<std::string, Words>;

// Input of a case. The defaults describe a user preset with no type or subtype and an "Unknown"
// legacy type, so a case names only the fields it is about and the rest stay neutral.
struct Header
{
    std::uint32_t instrument = 2; // an analog synthesizer
    bool factory = false;
    std::string name = "Preset";
    std::string type{};
    std::string subtype{};
    std::string legacy = "Unknown";
    std::string fallback = "Custom";
    int variation = -1;
    Words characteristics{};
    Groups groups{};
};

// Expected state after conversion. It has no defaults worth relying on, so the cases spell out all
// four fields, including empty ones.
struct Result
{
    std::string type;
    std::string subtype;
    Words characteristics;
    Groups groups;
};

// The label goes into the failure trace, which is the only way to tell which case of a table
// failed.
struct Case
{
    const char* label;
    Header in;
    Result out;
};

// Copies the fields one to one. The instrument number is cast without a range check, so a case can
// use a number that has no registry row, such as 200.
PresetDataId Make(const Header& h)
{
    PresetDataId id;
    id.mInstrumentId = static_cast<InstrumentId>(h.instrument);
    id.mIsFactory = h.factory;
    id.mName = h.name;
    id.mType = h.type;
    id.mSubtype = h.subtype;
    id.mLegacyType = h.legacy;
    id.mFallbackType = h.fallback;
    id.mVariationIdx = h.variation;
    id.mCharacteristics = h.characteristics;
    id.mCharacteristicsByType = h.groups;
    return id;
}

// Uses non-fatal checks throughout, so one wrong field hides neither the other fields nor the
// cases after it.
void Check(const Case& c)
{
    SCOPED_TRACE(c.label);
    PresetDataId id = Make(c.in);
    PresetData::ConvertAllDeprecatedStuff(id);
    EXPECT_EQ(id.mType, c.out.type);
    EXPECT_EQ(id.mSubtype, c.out.subtype);
    EXPECT_EQ(id.mCharacteristics, c.out.characteristics);
    // Order counts inside a group's word list but not between groups, since the map sorts its
    // keys.
    EXPECT_EQ(id.mCharacteristicsByType, c.out.groups);
    // Conversion must leave the instrument alone, even for id 16, which has a successor in
    // sInstrumentDeprecatedMap.
    EXPECT_EQ(id.mInstrumentId, static_cast<InstrumentId>(c.in.instrument));
}
} // namespace

// With an empty type, the legacy type supplies it and may be renamed on the way: "SFX" becomes
// "Sound Effects", "Brass" becomes "Brass & Winds" and "Guitar" becomes "Keys". A type word that
// is not known moves into an empty subtype and the header's fallback takes its place, so "Wobble"
// turns into "Custom" with subtype "Wobble". If a subtype is already set, both are kept as they
// are.
TEST(CategoryMigration, TypeAndSubtypeDerivation)
{
    // An empty subtype is derived from the name and the words. A preset called exactly "Default"
    // gets none. For Keys, "Funky" anywhere in the list gives "Plucked Keys". For Bass the list is
    // searched in order: "Warm" yields nothing, then "Short" gives "Plucked Bass". For Sequence
    // the name goes before the words, so "Sharp Pulse" is an arpeggio although it carries "Noise".
    // Deriving a subtype leaves the words in place, and they are still sorted into groups
    // afterwards.
    const Case cases[] = {
        {"SFX user preset",
         {.legacy = "SFX", .characteristics = {"Noise"}},
         {"Sound Effects", "Noise", {"Noise"}, {{"Characteristics", {"Noise"}}}}},
        {"unknown legacy type stays", {}, {"Unknown", "", {}, {}}},
        {"unknown type word becomes the subtype",
         {.type = "Wobble", .legacy = "Bass"},
         {"Custom", "Wobble", {}, {}}},
        {"the fallback type is the header's own",
         {.type = "Wobble", .fallback = "Template"},
         {"Template", "Wobble", {}, {}}},
        {"a set subtype keeps an unknown type",
         {.type = "Wobble", .subtype = "Thing"},
         {"Wobble", "Thing", {}, {}}},
        {"Default is not derived",
         {.name = "Default", .legacy = "Organ", .characteristics = {"Warm"}},
         {"Organ", "", {"Warm"}, {{"Styles", {"Warm"}}}}},
        {"the Default test is case-sensitive",
         {.name = "default", .legacy = "Organ", .characteristics = {"Warm"}},
         {"Organ", "Synth Organ", {"Warm"}, {{"Styles", {"Warm"}}}}},
        {"Brass without characteristics", {.legacy = "Brass"}, {"Brass & Winds", "", {}, {}}},
        {"Brass user preset",
         {.legacy = "Brass", .characteristics = {"Warm"}},
         {"Brass & Winds", "Synth Brass", {"Warm"}, {{"Styles", {"Warm"}}}}},
        {"Keys with Funky",
         {.legacy = "Keys", .characteristics = {"Warm", "Funky"}},
         {"Keys", "Plucked Keys", {"Warm", "Funky"}, {{"Styles", {"Warm", "Funky"}}}}},
        {"Keys without Funky",
         {.legacy = "Keys", .characteristics = {"Warm"}},
         {"Keys", "Classic Synth Keys", {"Warm"}, {{"Styles", {"Warm"}}}}},
        {"Bass takes the first known characteristic",
         {.legacy = "Bass", .characteristics = {"Warm", "Short", "Dark"}},
         {"Bass",
          "Plucked Bass",
          {"Warm", "Short", "Dark"},
          {{"Characteristics", {"Short"}}, {"Styles", {"Warm", "Dark"}}}}},
        {"Lead without a known characteristic",
         {.legacy = "Lead", .characteristics = {"warm", ""}},
         {"Lead", "", {"warm", ""}, {{"Characteristics", {"warm", ""}}}}},
        {"Strings",
         {.legacy = "Strings", .characteristics = {"Long"}},
         {"Strings", "Bowed Strings", {"Long"}, {{"Characteristics", {"Long"}}}}},
        {"Sharp Pulse is an arpeggio",
         {.name = "Sharp Pulse", .legacy = "Sequence", .characteristics = {"Noise"}},
         {"Sequence", "Arpeggio", {"Noise"}, {{"Characteristics", {"Noise"}}}}},
        {"arp in capitals",
         {.name = "BIG ARP", .legacy = "Sequence", .characteristics = {"Dark"}},
         {"Sequence", "Arpeggio", {"Dark"}, {{"Styles", {"Dark"}}}}},
        {"noise sequence",
         {.name = "Steady Run", .legacy = "Sequence", .characteristics = {"Noise"}},
         {"Sequence", "Noise Sequence", {"Noise"}, {{"Characteristics", {"Noise"}}}}},
        {"sequence without arp or noise",
         {.name = "Steady Run", .legacy = "Sequence", .characteristics = {"Dark"}},
         {"Sequence", "", {"Dark"}, {{"Styles", {"Dark"}}}}},
        {"user Pad, ambient first",
         {.legacy = "Pad", .characteristics = {"Ambient", "Soundtrack"}},
         {"Pad", "Ambient Pad", {"Ambient", "Soundtrack"}, {{"Genres", {"Ambient", "Soundtrack"}}}}},
        {"legacy Guitar renamed", {.subtype = "Guitar", .legacy = "Guitar"}, {"Keys", "Guitar", {}, {}}},
        {"instrument without a row is no effect",
         {.instrument = 200, .legacy = "Bass", .characteristics = {"Hard"}},
         {"Bass", "Hard Bass", {"Hard"}, {{"Styles", {"Hard"}}}}},
    };
    for (const auto& c : cases)
        Check(c);
}

// For these instruments the id alone settles the type, so most cases leave the legacy type at
// "Unknown". Where one is given it loses: instrument 9 turns "Keys" into "Electric Piano". The
// words are still kept and grouped as usual.
TEST(CategoryMigration, ProductsWithAFixedType)
{
    // Instrument 16 has no entry in sInstrumentVariationMap, so variation 0 finds no label and the
    // subtype stays empty. Instrument 20 is an effect without a fixed type: it takes "Bass" from
    // the legacy type but derives no subtype, and "Hard" is filed under "Characteristics". The
    // same input on instrument 200, which does not count as an effect, gives "Hard Bass" and files
    // "Hard" under "Styles".
    const Case cases[] = {
        {"electric piano",
         {.instrument = 9, .legacy = "Keys", .characteristics = {"Warm"}},
         {"Electric Piano", "Classic EP", {"Warm"}, {{"Styles", {"Warm"}}}}},
        {"clavinet", {.instrument = 23}, {"Electric Piano", "Clavinet", {}, {}}},
        {"combo organ", {.instrument = 14}, {"Organ", "Combo Organ", {}, {}}},
        {"tonewheel organ", {.instrument = 38}, {"Organ", "Tonewheel Organ", {}, {}}},
        {"piano without a variation row", {.instrument = 16, .variation = 0}, {"Piano", "", {}, {}}},
        {"reverb effect",
         {.instrument = 43, .characteristics = {"Dark"}},
         {"Reverb", "Room", {"Dark"}, {{"Styles", {"Dark"}}}}},
        {"chorus effect", {.instrument = 61}, {"Modulation", "Chorus", {}, {}}},
        {"eq effect", {.instrument = 33}, {"EQ", "Classic EQ", {}, {}}},
        {"effect without a fixed type",
         {.instrument = 20, .legacy = "Bass", .characteristics = {"Hard"}},
         {"Bass", "", {"Hard"}, {{"Characteristics", {"Hard"}}}}},
    };
    for (const auto& c : cases)
        Check(c);
}

// The factory flag selects other subtype names and cleans up the words. The same Brass input gives
// "Brass Synth" here and "Synth Brass" for a user preset. "Woodwind" is renamed only for factory
// presets, and the instrument decides how: 2 and 85 give "Winds Synth", while 22 and 86 give
// "Winds Acoustic". The neighbours 85 and 86 pin the point where the answer changes.
TEST(CategoryMigration, FactorySubtypesAndCharacteristics)
{
    // The Pad cases fix the order of steps. "Ambient" first gives "Atmosphere" and "Soundtrack"
    // first gives "Evolving Pad", yet both end with the same sorted list, so the subtype must be
    // derived before the words are sorted. In the Bass case six words shrink to three: "Pop/Rock"
    // becomes "Pop", the second "Dark" goes, and "Quiet" and "Aggressive" do not remain. Renaming
    // comes before grouping, since "Hip Hop/Trap" is filed under "Characteristics" while the
    // user's unrenamed "Hip Hop / Trap" stays under "Genres".
    const Case cases[] = {
        {"Brass factory preset",
         {.factory = true, .legacy = "Brass", .characteristics = {"Warm"}},
         {"Brass & Winds", "Brass Synth", {"Warm"}, {{"Styles", {"Warm"}}}}},
        {"Brass factory preset on a late product",
         {.instrument = 86, .factory = true, .legacy = "Brass", .characteristics = {"Warm"}},
         {"Brass & Winds", "Brass Synth", {"Warm"}, {{"Styles", {"Warm"}}}}},
        {"Woodwind on 2",
         {.factory = true, .type = "Brass & Winds", .subtype = "Woodwind"},
         {"Brass & Winds", "Winds Synth", {}, {}}},
        {"Woodwind on 85",
         {.instrument = 85, .factory = true, .type = "Brass & Winds", .subtype = "Woodwind"},
         {"Brass & Winds", "Winds Synth", {}, {}}},
        {"Woodwind on 22",
         {.instrument = 22, .factory = true, .type = "Brass & Winds", .subtype = "Woodwind"},
         {"Brass & Winds", "Winds Acoustic", {}, {}}},
        {"Woodwind on 86",
         {.instrument = 86, .factory = true, .type = "Brass & Winds", .subtype = "Woodwind"},
         {"Brass & Winds", "Winds Acoustic", {}, {}}},
        {"Woodwind user preset",
         {.type = "Brass & Winds", .subtype = "Woodwind"},
         {"Brass & Winds", "Woodwind", {}, {}}},
        {"Grand Piano",
         {.factory = true, .type = "Piano", .subtype = "Grand Piano"},
         {"Piano", "Acoustic Grand", {}, {}}},
        {"factory Pad, ambient first",
         {.factory = true, .legacy = "Pad", .characteristics = {"Ambient", "Soundtrack"}},
         {"Pad", "Atmosphere", {"Ambient", "Soundtrack"}, {{"Genres", {"Ambient", "Soundtrack"}}}}},
        {"factory Pad, soundtrack first",
         {.factory = true, .legacy = "Pad", .characteristics = {"Soundtrack", "Ambient"}},
         {"Pad", "Evolving Pad", {"Ambient", "Soundtrack"}, {{"Genres", {"Ambient", "Soundtrack"}}}}},
        {"factory ambient Pad without soundtrack",
         {.factory = true, .legacy = "Pad", .characteristics = {"Dark"}},
         {"Pad", "Classic Synth Pad", {"Dark"}, {{"Styles", {"Dark"}}}}},
        {"factory characteristics renamed and sorted",
         {.factory = true,
          .type = "Bass",
          .subtype = "Soft Bass",
          .characteristics = {"Warm", "Quiet", "Dark", "Aggressive", "Dark", "Pop/Rock"}},
         {"Bass", "Soft Bass", {"Dark", "Pop", "Warm"}, {{"Genres", {"Pop"}}, {"Styles", {"Dark", "Warm"}}}}},
        {"user characteristics kept",
         {.type = "Bass",
          .subtype = "Soft Bass",
          .characteristics = {"Warm", "Quiet", "Dark", "Aggressive", "Dark", "Pop/Rock"}},
         {"Bass",
          "Soft Bass",
          {"Warm", "Quiet", "Dark", "Aggressive", "Dark", "Pop/Rock"},
          {{"Characteristics", {"Quiet", "Aggressive", "Pop/Rock"}}, {"Styles", {"Warm", "Dark", "Dark"}}}}},
        {"factory effect genre renamed",
         {.instrument = 43,
          .factory = true,
          .type = "Reverb",
          .subtype = "Room",
          .characteristics = {"Hip Hop / Trap"}},
         {"Reverb", "Room", {"Hip Hop/Trap"}, {{"Characteristics", {"Hip Hop/Trap"}}}}},
        {"user effect genre kept",
         {.instrument = 43, .type = "Reverb", .subtype = "Room", .characteristics = {"Hip Hop / Trap"}},
         {"Reverb", "Room", {"Hip Hop / Trap"}, {{"Genres", {"Hip Hop / Trap"}}}}},
    };
    for (const auto& c : cases)
        Check(c);
}

// Groups are built from the flat word list only when the map is empty. A filled map is taken as it
// is: "Dark" and "Noise" are not added to a map that already holds "Warm". The subtype is set in
// these cases, so no derivation interferes with the result.
TEST(CategoryMigration, GroupedCharacteristics)
{
    // Both words occur twice to show that the tidy step handles one occurrence of each. The first
    // "Vintage Factory" is removed, the first "Long Release" becomes "Long", and the second copies
    // stay, which leaves "Long", "Vintage Factory", "Long Release".
    const Words tidy = {"Vintage Factory", "Long Release", "Vintage Factory", "Long Release"};
    // The tidy step needs a factory preset of an instrument that is not an effect, and it touches
    // the "Characteristics" group only: "Long Release" under "Styles" keeps its name. Words that
    // belong to no group are filed under "Characteristics" in their given order and without
    // trimming, so "Ad Libs" and " Ad Libs" remain two separate words.
    const Case cases[] = {
        {"a filled map is left alone",
         {.subtype = "X", .characteristics = {"Dark", "Noise"}, .groups = {{"Styles", {"Warm"}}}},
         {"Unknown", "X", {"Dark", "Noise"}, {{"Styles", {"Warm"}}}}},
        {"factory tidy of the characteristics group",
         {.factory = true,
          .subtype = "X",
          .groups = {{"Characteristics", tidy}, {"Styles", {"Long Release"}}}},
         {"Unknown",
          "X",
          {},
          {{"Characteristics", {"Long", "Vintage Factory", "Long Release"}}, {"Styles", {"Long Release"}}}}},
        {"no tidy for user presets",
         {.subtype = "X", .groups = {{"Characteristics", tidy}}},
         {"Unknown", "X", {}, {{"Characteristics", tidy}}}},
        {"no tidy for effect presets",
         {.instrument = 43, .factory = true, .subtype = "X", .groups = {{"Characteristics", tidy}}},
         {"Unknown", "X", {}, {{"Characteristics", tidy}}}},
        {"a word of no group files as a characteristic",
         {.subtype = "X", .characteristics = {"Ad Libs", " Ad Libs"}},
         {"Unknown", "X", {"Ad Libs", " Ad Libs"}, {{"Characteristics", {"Ad Libs", " Ad Libs"}}}}},
    };
    for (const auto& c : cases)
        Check(c);
}
