/*
 * Holds the fixed catalogue of instruments and effects, with tables that translate older ids and
 * names to current ones, and answers lookups on it. An id is the row index into kInstrumentInfo:
 * GetInstrumentInfo hands out that row by reference and IsEffect reads its category. The exported
 * maps are constant data without a lookup function here, and they cover only some ids or names, so
 * a search in them must expect to find nothing. GetMultiPrefix uses none of the tables and builds
 * its strings from the slot and the id alone.
 */
#include "InstrumentIds.h"

#include "PresetTags.h"

#include <iterator>
#include <stdexcept>

namespace Orvane::JuceOrvaneLib
{

// All statics of the catalogue live in this one file so that they are built in
// this order before main and destroyed in the reverse order at exit.

const std::map<InstrumentId, InstrumentVariation> sInstrumentVariationMap = {
    {kNoInstrument, {"", {"Undefined"}}},
    {kDummyFx, {"Variations", {"Stereo", "Mono"}}},
    {kPendrox, {"Voice1_Pendrox_Voice_EditMode", {"Pendrox", "Pendrox", "Pendrox"}}},
    {kPreKovrim, {"Variations", {"Stereo", "Mono"}}},
    {kPreNolvar, {"Variations", {"Stereo", "Mono"}}},
    {kPreGessik, {"Variations", {"Stereo", "Mono"}}},
    {kCompBraxel, {"Variations", {"Stereo", "Mono"}}},
    {kCompMoltra, {"Variations", {"Stereo", "Mono"}}},
    {kCompSivren, {"Variations", {"Stereo", "Mono"}}},
    {kDelayGrelbin, {"Variations", {"Stereo", "Mono"}}},
    {kDelayVentril, {"Variations", {"Stereo", "Mono"}}},
    {kDelayHuskol, {"Variations", {"Stereo", "Mono"}}},
    {kChorusPalvera, {"Variations", {"Stereo", "Mono"}}},
    {kFlangerTrisko, {"Variations", {"Stereo", "Mono"}}},
    {kPhaserLavrin, {"Variations", {"Stereo", "Mono"}}},
    {kChorusOstrik, {"Variations", {"Stereo", "Mono"}}},
    {kCompHelvor, {"Variations", {"Stereo", "Mono"}}},
    {kEqFolmir, {"Variations", {"Stereo", "Mono"}}},
    {kDistGormel, {"Variations", {"Stereo", "MonoToStereo", "Mono"}}},
    {kRotaryVornik, {"Variations", {"Stereo", "MonoToStereo", "Mono"}}},
    {kEfxKalven, {"Variations", {"Stereo", "MonoToStereo"}}},
    {kBusPirnel, {"Variations", {"Stereo", "MonoToStereo", "Mono"}}},
    {kTapeSalnec, {"Variations", {"Stereo", "MonoToStereo"}}},
    {kBusDexmor, {"Variations", {"Stereo", "MonoToStereo", "Mono"}}},
};

// Each entry leads one step forward, not straight to the newest id: kOskane1 gives kOskane2, which
// is itself a key and gives kOskane3. To reach the end, repeat the lookup until the id has no
// entry. That ends only because the entries form no circle, so a new entry must not lead back to
// an id that already leads to it. The successor can have another name, as with kSkelvo and
// kYerbil. A repeated key would not fail the build here; one of the two entries would silently be
// lost.
const std::map<InstrumentId, InstrumentId> sInstrumentDeprecatedMap = {
    {kTonebay4, kTonebay5}, {kYolvet1, kYolvet2}, {kGorvin3, kGorvin4},   {kVarnix3, kVarnix4},
    {kTaskel3, kTaskel4},   {kDorlet2, kDorlet3}, {kOskane1, kOskane2},   {kOskane2, kOskane3},
    {kSkelvo, kYerbil},     {kZabrel1, kZabrel2}, {kQuimble2, kQuimble3},
};

// Keys are complete names and must match to the letter. Each target equals the first string of a
// kInstrumentInfo row followed by its fifth: "Belmuth" and " V" in row 51 give "Belmuth V", and
// row 46 gives "Delay HUSKOL" with nothing added. If such a row is renamed, the target here has to
// follow. The old name can live on elsewhere in the row, as "mastrel" does in row 51.
const std::map<std::string, std::string> sInstrumentRenamedMap = {
    {"Tonebay 4", "Tonebay V"},
    {"Mastrel V", "Belmuth V"},
    {"Delay MEMORY-HUSKOL", "Delay HUSKOL"},
};

// Only these eleven ids have an entry. The map is const, so operator[] cannot be used on it, and
// at() throws for an id such as kDelayHuskol that is not listed.
const std::map<InstrumentId, std::string> sInstrumentDisplayedMap = {
    {kHoldramonic, "Holdra."},       {kTonebay5, "Multi"},
    {kSfzEngine, "Sampler"},         {kOndrelStrings, "Ondr. STRINGS"},
    {kOndrelVoices, "Ondr. VOICES"}, {kOndrelGrandPiano, "Ondr. PIANO"},
    {kOndrelBrass, "Ondr. BRASS"},   {kOndrelWoodwinds, "Ondr. WOODWINDS"},
    {kOndrelKessar, "Ondr. KESSAR"}, {kOndrelMallets, "Ondr. MALLETS"},
    {kOndrelTolvan, "Ondr. TOLVAN"},
};

// No target is also a key, so one lookup is enough and a second pass over converted names changes
// nothing. The way back is not unique: "Percussion" and "Percussive" both become "Drums".
const std::map<std::string, std::string> sTypesDeprecatedMap = {
    {"Brass", "Brass & Winds"}, {"Guitar", "Keys"},       {"Percussion", "Drums"},
    {"Percussive", "Drums"},    {"SFX", "Sound Effects"}, {"Synth Lead", "Lead"},
};

// The outer key is the type, the inner map goes from old to new subtype. "Brass & Winds" is the
// name that sTypesDeprecatedMap produces, so the type has to be converted first: type "Brass" with
// subtype "Synth Brass" becomes "Brass & Winds", and under that key the subtype becomes "Brass
// Synth". A search under "Brass" would find nothing. A subtype is matched only below its own type,
// and no new subtype is also an old one in the same inner map, so repeating the conversion is
// harmless.
const std::map<std::string, std::map<std::string, std::string>> sSubTypesDeprecatedMap = {
    {"Piano",
     {
         {"Cinematic Piano", "Hybrid"},
         {"Creative Piano", "Hybrid"},
         {"Grand Piano", "Acoustic Grand"},
         {"Upright Piano", "Acoustic Upright"},
     }},
    {"Brass & Winds",
     {
         {"Creative Brass", "Brass Hybrid"},
         {"Orchestral Brass", "Brass Acoustic"},
         {"Synth Brass", "Brass Synth"},
         {"Wind Ensemble", "Winds Hybrid"},
         {"Woodwind", "Winds Acoustic"},
     }},
};

// Matching is exact down to the blanks: "Hip Hop / Trap" is a key, while "Hip Hop/Trap" is its
// target. "Aggressive", "Long" and "Quiet" are also keys of the tables in DeprecatedPresets.h, so
// a subtype has to be derived from them before this map replaces the names.
const std::map<std::string, std::string> sCharacsDeprecatedMap = {
    {"Aggressive", ""},  {"Arpeggio", ""}, {"Hip Hop / Trap", "Hip Hop/Trap"}, {"Initial", ""},
    {"Kick", ""},        {"Long", ""},     {"Overdrive", "Distorted"},         {"Phase", ""},
    {"Pop/Rock", "Pop"}, {"Quiet", ""},    {"Sequence", "Sequence/Loop"},      {"Soundscapes", "Soundscape"},
    {"Synth Choir", ""}, {"Woodwind", ""},
};

namespace
{

// Each category that can be passed to GetInstrumentCategoryName needs an entry. Nothing checks
// this during the build, so a new enumerator without a line here shows up only as an exception at
// run time.
const std::map<InstrumentCategory, std::string> kInstrumentCategories = {
    {kCategoryNone, "No Category"},
    {kCategoryAnalogSynthesizers, "Analog Synthesizers"},
    {kCategoryDigitalSynthesizers, "Digital Synthesizers"},
    {kCategoryPianos, "Pianos"},
    {kCategoryOrgans, "Organs"},
    {kCategoryVocals, "Vocals"},
    {kCategoryStrings, "Strings"},
    {kCategorySamplers, "Samplers"},
    {kCategoryOther, "Other"},
    {kCategoryEffects, "Effects"},
    {kCategoryCompanion, "Companion"},
};

// Row i describes InstrumentId i.
const InstrumentInfo kInstrumentInfo[] = {
    {"", 0, "", kCategoryNone, "", ""},                                                         // 0
    {"Tonebay", 4, "tonebay2", kCategoryOther, " ", "tonebay"},                                 // 1
    {"Brevon", 3, "brevonv", kCategoryAnalogSynthesizers, " V", "brevon-v"},                    // 2
    {"Taskel", 3, "taskelv", kCategoryAnalogSynthesizers, " V", "taskel-v"},                    // 3
    {"Gorvin", 3, "gorvinv", kCategoryAnalogSynthesizers, " V", "gorvin-v"},                    // 4
    {"Lumbrel", 3, "lumbrelv", kCategoryAnalogSynthesizers, " V", "lumbrelv"},                  // 5
    {"Skelvo", 3, "skelvov", kCategoryAnalogSynthesizers, " V", "skelvo-v"},                    // 6
    {"Varnix", 3, "varnixv", kCategoryAnalogSynthesizers, " V", "varnix-v"},                    // 7
    {"Dorlet", 2, "dorlet", kCategoryAnalogSynthesizers, " V", "dorlet-v"},                     // 8
    {"Quimble", 2, "quimble", kCategoryPianos, " V", "quimble-v"},                              // 9
    {"Fenwor", 0, "fenwor", kCategoryNone, " V", "fenwor2"},                                    // 10
    {"Holdramonic", 2, "holdra", kCategoryOrgans, " V", "holdramonic-v"},                       // 11
    {"Rilbex", 2, "rilbex", kCategoryStrings, " V", "rilbex-v"},                                // 12
    {"Jaswel", 2, "jaswel", kCategoryAnalogSynthesizers, " V", "jaswel-v"},                     // 13
    {"Kelmora", 1, "kelmora", kCategoryOrgans, " V", "kelmora-v"},                              // 14
    {"Nuvrel", 2, "nuvrel", kCategoryDigitalSynthesizers, " V", "nuvrel-v"},                    // 15
    {"Oskane", 1, "oskane", kCategoryPianos, " V", "oskane-v"},                                 // 16
    {"Zabrel", 1, "zabrel", kCategoryPianos, " V", "zabrel-v"},                                 // 17
    {"Yolvet", 1, "yolvetv", kCategoryOrgans, " V", "yolvet-v"},                                // 18
    {"Dummy Vst3", 1, "dummyvst3", kCategoryDigitalSynthesizers, "", ""},                       // 19
    {"Dummy FX", 1, "dummyfx", kCategoryEffects, "", ""},                                       // 20
    {"Wispel Processor", 1, "wispelprocessor", kCategoryPianos, "", ""},                        // 21
    {"Mirexa", 7, "mirexa", kCategoryDigitalSynthesizers, "", "mirexa"},                        // 22
    {"Dabrin", 1, "dabrin", kCategoryPianos, " V", "dabrin-v"},                                 // 23
    {"Filter TASKEL", 1, "taskelfilter", kCategoryEffects, "", "taskel-filter"},                // 24
    {"Halvex", 1, "halvex", kCategoryDigitalSynthesizers, " V", "halvex-v"},                    // 25
    {"Pendrox", 1, "pendrox", kCategorySamplers, " V", "pendrox-v"},                            // 26
    {"Ombrel", 1, "ombrelv", kCategoryAnalogSynthesizers, " V", "ombrel-v"},                    // 27
    {"Oskane", 2, "oskane", kCategoryPianos, " V", "oskane-v"},                                 // 28
    {"Pre Kovrim", 1, "kovrim", kCategoryEffects, "", "kovrim-pre"},                            // 29
    {"Pre Nolvar", 1, "nolvar", kCategoryEffects, "", "nolvar-pre"},                            // 30
    {"Filter DORLET", 1, "dorletfilter", kCategoryEffects, "", "dorlet-filter"},                // 31
    {"Filter JASWEL", 1, "jaswelfilter", kCategoryEffects, "", "jaswel-filter"},                // 32
    {"Pre Gessik", 1, "gessik", kCategoryEffects, "", "gessik-pre"},                            // 33
    {"VST Shell", 1, "shellolmet", kCategoryNone, "", ""},                                      // 34
    {"Crastel", 1, "crastel", kCategorySamplers, " V", "crastel-v"},                            // 35
    {"Ziventa", 1, "ziventa", kCategoryDigitalSynthesizers, " V", "ziventa-v"},                 // 36
    {"Torlu", 1, "torlu", kCategoryDigitalSynthesizers, " V", "torlu-v"},                       // 37
    {"Yolvet", 2, "yolvetv", kCategoryOrgans, " V", "yolvet-v"},                                // 38
    {"Heddra", 1, "heddra", kCategoryNone, "", "heddra"},                                       // 39
    {"Comp BRAXEL", 1, "braxel", kCategoryEffects, "", "comp-braxel"},                          // 40
    {"Comp MOLTRA", 1, "moltra", kCategoryEffects, "", "comp-moltra"},                          // 41
    {"Comp SIVREN", 1, "sivren", kCategoryEffects, "", "comp-sivren"},                          // 42
    {"Rev FALDREN", 1, "faldren", kCategoryEffects, "", "rev-faldren"},                         // 43
    {"Delay GRELBIN", 1, "grelbinfx", kCategoryEffects, "", "delay-grelbin"},                   // 44
    {"Delay VENTRIL", 1, "ventrildelay", kCategoryEffects, "", "delay-ventril"},                // 45
    {"Delay HUSKOL", 1, "huskol", kCategoryEffects, "", "delay-huskol"},                        // 46
    {"Rev PELKOR", 1, "pelkor", kCategoryEffects, "", "rev-pelkor"},                            // 47
    {"Drassel Connect", 3, "drasseleditor", kCategoryCompanion, "", "drassel-connect"},         // 48
    {"Rev TORMIK", 1, "tormikverb", kCategoryEffects, "", "rev-tormik"},                        // 49
    {"Quellix", 1, "quellix", kCategoryNone, "", "quellix"},                                    // 50
    {"Belmuth", 1, "mastrel", kCategoryAnalogSynthesizers, " V", "belmuth-v"},                  // 51
    {"Fandrel", 1, "fandrel", kCategoryVocals, " V", "fandrel-v"},                              // 52
    {"Sterrik", 1, "sterrik", kCategorySamplers, " V", "sterrik-v"},                            // 53
    {"Chorus PALVERA", 1, "palvera", kCategoryEffects, "", "chorus-palvera"},                   // 54
    {"Flanger TRISKO", 1, "trisko", kCategoryEffects, "", "flanger-trisko"},                    // 55
    {"Phaser LAVRIN", 1, "lavrin", kCategoryEffects, "", "phaser-lavrin"},                      // 56
    {"Ostrik", 1, "ostrik", kCategoryAnalogSynthesizers, " V", "ostrik-v"},                     // 57
    {"Varnix", 4, "varnixv", kCategoryAnalogSynthesizers, " V", "varnix-v"},                    // 58
    {"Zabrel", 2, "zabrel", kCategoryPianos, " V", "zabrel-v"},                                 // 59
    {"Tonebay", 5, "tonebay2", kCategoryOther, " V", "tonebay-v"},                              // 60
    {"Chorus OSTRIK", 1, "chorusostrik", kCategoryEffects, "", "chorus-ostrik"},                // 61
    {"Bus BOLTRAN", 1, "busboltran", kCategoryEffects, "", "bus-boltran"},                      // 62
    {"Comp HELVOR", 1, "comphelvor", kCategoryEffects, "", "comp-helvor"},                      // 63
    {"EQ FOLMIR", 1, "eqfolmir", kCategoryEffects, "", "eq-folmir"},                            // 64
    {"Kindrov", 1, "kindrov", kCategoryDigitalSynthesizers, " V", "kindrov-v"},                 // 65
    {"Spondel", 5, "spondelv", kCategoryDigitalSynthesizers, " V", "spondel-v"},                // 66
    {"Trelbo", 1, "trelbov", kCategoryCompanion, " V", "trelbo-v"},                             // 67
    {"Yerbil", 1, "yerbil", kCategoryAnalogSynthesizers, " V", "yerbil-v"},                     // 68
    {"SFZ Engine", 1, "sfzengine", kCategorySamplers, "", ""},                                  // 69
    {"Vantrel", 1, "vantrel", kCategoryAnalogSynthesizers, " V", "vantrel-v"},                  // 70
    {"Ulverin", 1, "ulverin", kCategoryNone, "", ""},                                           // 71
    {"Gorvin", 4, "gorvinv", kCategoryAnalogSynthesizers, " V", "gorvin-v"},                    // 72
    {"Oskane", 3, "oskane", kCategoryPianos, " V", "oskane-v"},                                 // 73
    {"Efx SKORVA", 1, "skorvafx", kCategoryEffects, "", "efx-skorva"},                          // 74
    {"Rastimo", 1, "rastimo", kCategoryDigitalSynthesizers, " V", "rastimo-v"},                 // 75
    {"Tape DUSKEL", 1, "duskel", kCategoryEffects, "", "tape-duskel"},                          // 76
    {"Ondrel STRINGS", 2, "ondrelstrings", kCategorySamplers, "", "ondrel-strings"},            // 77
    {"Ondrel VOICES", 2, "ondrelvoices", kCategorySamplers, "", "ondrel-voices"},               // 78
    {"Dist GORMEL", 1, "gormel", kCategoryEffects, "", "dist-gormel"},                          // 79
    {"Dist FENSTOR", 1, "fenstor", kCategoryEffects, "", "dist-fenstor"},                       // 80
    {"Dist YALMOR", 1, "yalmor", kCategoryEffects, "", "dist-yalmor"},                          // 81
    {"Ondrel GRAND PIANO", 2, "ondrelgrandpiano", kCategorySamplers, "", "ondrel-grand-piano"}, // 82
    {"Filter VANTREL", 1, "vantrelfilter", kCategoryEffects, "", "filter-vantrel"},             // 83
    {"Ondrel BRASS", 2, "ondrelbrass", kCategorySamplers, "", "ondrel-brass"},                  // 84
    {"Rev SELDRA", 1, "seldra", kCategoryEffects, "", "rev-seldra"},                            // 85
    {"Ondrel WOODWINDS", 2, "ondrelwoodwinds", kCategorySamplers, "", "ondrel-woodwinds"},      // 86
    {"Pomrix", 1, "pomrix3", kCategoryAnalogSynthesizers, " V", "pomrix-v"},                    // 87
    {"Quimble", 3, "quimble", kCategoryPianos, " V", "quimble-v"},                              // 88
    {"Efx DRELLIN", 1, "drellin", kCategoryEffects, "", "efx-drellin"},                         // 89
    {"Rotary VORNIK", 1, "vornik", kCategoryEffects, "", "rotary-vornik"},                      // 90
    {"Caskel", 1, "caskel", kCategoryAnalogSynthesizers, " V", "caskel-v"},                     // 91
    {"Hobrin", 1, "hobrinv", kCategorySamplers, " V", "hobrin-v"},                              // 92
    {"Bus WIMSEL", 1, "buswimsel", kCategoryEffects, "", "bus-wimsel"},                         // 93
    {"Taskel", 4, "taskelv", kCategoryAnalogSynthesizers, " V", "taskel-v"},                    // 94
    {"Efx KALVEN", 1, "kalven", kCategoryEffects, "", "efx-kalven"},                            // 95
    {"Ondrel KESSAR", 2, "ondrelkessar", kCategorySamplers, "", "ondrel-kessar"},               // 96
    {"Gruvel", 1, "gruvelv", kCategoryDigitalSynthesizers, " V", "gruvel-v"},                   // 97
    {"Xolvin", 1, "xolvinv", kCategoryDigitalSynthesizers, " V", "xolvin-v"},                   // 98
    {"Bus PIRNEL", 1, "buspirnel", kCategoryEffects, "", "bus-pirnel"},                         // 99
    {"Tape SALNEC", 1, "tapesalnec", kCategoryEffects, "", "tape-salnec"},                      // 100
    {"Ondrel MALLETS", 2, "ondrelmallets", kCategorySamplers, "", "ondrel-mallets"},            // 101
    {"Glemm LoFi", 1, "glemmlofi", kCategoryDigitalSynthesizers, "", "glemm-lofi"},             // 102
    {"Dorlet", 3, "dorletv", kCategoryAnalogSynthesizers, " V", "dorlet-v"},                    // 103
    {"Mix TORVIN", 1, "torvindrums", kCategoryEffects, "", "mix-torvin"},                       // 104
    {"Efx VELMIS", 1, "velmis", kCategoryEffects, "", "efx-velmis"},                            // 105
    {"Glemm Sub", 1, "glemmsub", kCategoryDigitalSynthesizers, "", "glemm-sub"},                // 106
    {"Pitch BROLM", 1, "pitch-brolm", kCategoryEffects, "", "pitch-brolm"},                     // 107
    {"Bus DEXMOR", 1, "busdexmor", kCategoryEffects, "", "bus-dexmor"},                         // 108
    {"Solvank", 1, "solvankv", kCategoryAnalogSynthesizers, " V", "solvank-v"},                 // 109
    {"Ondrel TOLVAN", 2, "ondreltolvan", kCategorySamplers, "", "ondrel-tolvan"},               // 110
};
// Ties the number of rows to the ids: the table has rows 0 to 110, so kLastInstrumentId must be
// 110. The range checks below rely on this to keep their indexing inside the array. Only the
// number is checked, not the order; a row put in the wrong place still builds and gives the ids
// behind it the wrong data, so a new instrument's row goes where its id points.
static_assert(std::size(kInstrumentInfo) == kLastInstrumentId + 1);

} // namespace

// The reference points into the static table, so the caller neither owns nor frees it, and it
// stays valid until the statics are destroyed at exit.
const InstrumentInfo& GetInstrumentInfo(std::uint32_t id)
{
    // The id arrives as a plain 32-bit number, so it can be outside the enumeration. It is
    // unsigned, which makes one comparison enough: 110 is accepted, 111 throws, and a negative
    // number converted on the way in becomes huge and throws too.
    if (id > kLastInstrumentId)
        throw std::out_of_range("No instrument with id " + std::to_string(id));
    // Row 0 is a valid answer, with empty names and kCategoryNone, so id 0 does not throw.
    return kInstrumentInfo[id];
}

const std::string& GetInstrumentCategoryName(InstrumentCategory category)
{
    // at() throws std::out_of_range for a category without an entry, where find would need a check
    // of its own. The returned reference is to the string inside the map. The map is built at
    // start-up, so a static initializer in another source file may run too early to call this.
    return kInstrumentCategories.at(category);
}

bool IsEffect(std::uint32_t id)
{
    // The range test must come first, because it keeps the index inside the table. Unlike
    // GetInstrumentInfo, an unknown id is no error here: 20 gives true through its row's
    // kCategoryEffects, 26 gives false as a sampler, and 111 gives false without touching the
    // table.
    return id <= kLastInstrumentId && kInstrumentInfo[id].category == kCategoryEffects;
}

// Returns two strings for one slot of an instrument with several: the first in a compact form such
// as "Patch0_", the second with a blank, such as "Patch 1". Slots count from 0, and the first
// string carries that number as it is. The second uses slot + 1 in some cases, so the two numbers
// may differ on purpose. The id is not range-checked, since an unlisted value simply ends in the
// default case.
std::pair<std::string, std::string> GetMultiPrefix(unsigned int slot, InstrumentId id)
{
    const std::string n = std::to_string(slot);
    // Counted in 32 bits: the largest slot displays as 0.
    const std::string next = std::to_string(static_cast<std::uint32_t>(slot + 1u));
    switch (id)
    {
    case kTonebay4:
    case kQuellix:
    case kTonebay5:
        // Slot 0 has no prefix for these ids and gives two empty strings. The remaining slots
        // therefore already count from 1, and the label uses n, not next: slot 2 gives "_Slot2_"
        // and "Part 2".
        if (slot == 0)
            return {};
        return {"_Slot" + n + "_", "Part " + n};
    // Here slot 0 is a real slot, so the label is one higher than the prefix: slot 0 gives
    // "Patch0_" and "Patch 1".
    case kGorvin3:
        return {"Patch" + n + "_", "Patch " + next};
    // The label is a fixed word, not a number: slot 0 gives "PROG0_" and "Upper", slot 1 gives
    // "PROG1_" and "Lower". Any higher slot also reads "Lower", with only the prefix telling it
    // apart.
    case kVarnix3:
        return {"PROG" + n + "_", slot == 0 ? "Upper" : "Lower"};
    // Slot 1 gives "Voice1_" and "Voice 2". The kPendrox entry in sInstrumentVariationMap starts
    // with the same "Voice1_", so a change to the prefix format here has to be matched there.
    case kJaswel:
    case kPendrox:
        return {"Voice" + n + "_", "Voice " + next};
    // The slot is left out of both strings, so the answer is the same for each slot and cannot be
    // used to tell slots apart.
    case kEfxVelmis:
        return {"Mode", "Mode "};
    // Two empty strings mean that the id has no slot naming. That includes kGorvin4 and kVarnix4,
    // although kGorvin3 and kVarnix3 have cases above, so sending an id through
    // sInstrumentDeprecatedMap before the call changes the result. For kTonebay4 and kTonebay5 it
    // makes no difference, as they share a case.
    default:
        return {};
    }
}

} // namespace Orvane::JuceOrvaneLib
