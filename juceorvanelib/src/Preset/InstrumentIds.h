/*
 * Numbers the products and effects that a preset can belong to, and declares the tables and lookup
 * functions that turn such a number into a name, a category, a variation label or a successor. A
 * preset header holds the number as an InstrumentId, while the lookups for a row and for the
 * effect test take a plain 32-bit integer. An id cast from archive data can therefore be passed on
 * even when it matches no enumerator. The tables are declared here and defined elsewhere, so a new
 * id has to be carried into them as well.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::JuceOrvaneLib
{

// Stored in preset headers: every value keeps its meaning forever. A new major
// version of a product gets a new, higher id.
enum InstrumentId : std::uint32_t
{
    // Default of the id members in PresetDataId. When a header is saved, a part with this id gets
    // no id or version entry in the metadata.
    kNoInstrument = 0,
    kTonebay4 = 1,
    kBrevon = 2,
    kTaskel3 = 3,
    kGorvin3 = 4,
    kLumbrel = 5,
    kSkelvo = 6,
    kVarnix3 = 7,
    kDorlet2 = 8,
    kQuimble2 = 9,
    kFenwor = 10,
    kHoldramonic = 11,
    kRilbex = 12,
    kJaswel = 13,
    kKelmora = 14,
    kNuvrel = 15,
    kOskane1 = 16,
    kZabrel1 = 17,
    kYolvet1 = 18,
    kDummyVst3 = 19,
    kDummyFx = 20,
    kWispelProcessor = 21,
    kMirexa = 22,
    kDabrin = 23,
    kFilterTaskel = 24,
    kHalvex = 25,
    kPendrox = 26,
    kOmbrel = 27,
    kOskane2 = 28,
    kPreKovrim = 29,
    kPreNolvar = 30,
    kFilterDorlet = 31,
    kFilterJaswel = 32,
    kPreGessik = 33,
    kVstShell = 34,
    kCrastel = 35,
    kZiventa = 36,
    kTorlu = 37,
    kYolvet2 = 38,
    kHeddra = 39,
    kCompBraxel = 40,
    kCompMoltra = 41,
    kCompSivren = 42,
    kRevFaldren = 43,
    kDelayGrelbin = 44,
    kDelayVentril = 45,
    kDelayHuskol = 46,
    kRevPelkor = 47,
    kDrasselConnect = 48,
    kRevTormik = 49,
    kQuellix = 50,
    kBelmuth = 51,
    kFandrel = 52,
    kSterrik = 53,
    kChorusPalvera = 54,
    kFlangerTrisko = 55,
    kPhaserLavrin = 56,
    kOstrik = 57,
    kVarnix4 = 58,
    kZabrel2 = 59,
    kTonebay5 = 60,
    kChorusOstrik = 61,
    kBusBoltran = 62,
    kCompHelvor = 63,
    kEqFolmir = 64,
    kKindrov = 65,
    kSpondel = 66,
    kTrelbo = 67,
    kYerbil = 68,
    kSfzEngine = 69,
    kVantrel = 70,
    kUlverin = 71,
    kGorvin4 = 72,
    kOskane3 = 73,
    kEfxSkorva = 74,
    kRastimo = 75,
    kTapeDuskel = 76,
    kOndrelStrings = 77,
    kOndrelVoices = 78,
    kDistGormel = 79,
    kDistFenstor = 80,
    kDistYalmor = 81,
    kOndrelGrandPiano = 82,
    kFilterVantrel = 83,
    kOndrelBrass = 84,
    kRevSeldra = 85,
    kOndrelWoodwinds = 86,
    kPomrix = 87,
    kQuimble3 = 88,
    kEfxDrellin = 89,
    kRotaryVornik = 90,
    kCaskel = 91,
    kHobrin = 92,
    kBusWimsel = 93,
    kTaskel4 = 94,
    kEfxKalven = 95,
    kOndrelKessar = 96,
    kGruvel = 97,
    kXolvin = 98,
    kBusPirnel = 99,
    kTapeSalnec = 100,
    kOndrelMallets = 101,
    kGlemmLofi = 102,
    kDorlet3 = 103,
    kMixTorvin = 104,
    kEfxVelmis = 105,
    kGlemmSub = 106,
    kPitchBrolm = 107,
    kBusDexmor = 108,
    kSolvank = 109,
    kOndrelTolvan = 110,
};

// Has to move by hand to the newest enumerator, because it is the upper bound of the table lookup:
// id 110 is within the range now, and 111 makes GetInstrumentInfo throw.
inline constexpr std::uint32_t kLastInstrumentId = kOndrelTolvan;

enum InstrumentCategory : std::uint32_t
{
    kCategoryNone = 0,
    kCategoryAnalogSynthesizers = 1,
    kCategoryDigitalSynthesizers = 2,
    kCategoryPianos = 3,
    kCategoryOrgans = 4,
    kCategoryVocals = 5,
    kCategoryStrings = 6,
    kCategorySamplers = 7,
    kCategoryOther = 8,
    kCategoryEffects = 9,
    kCategoryCompanion = 10,
};

struct InstrumentInfo
{
    std::string name;
    std::int32_t version;
    std::string code;
    InstrumentCategory category;
    std::string suffix;
    std::string hyphenatedId;
};

// Describes the variants of one product; a header picks one through mVariationIdx, where -1 means
// that none is chosen.
struct InstrumentVariation
{
    std::string parameterName;
    // The position in this list is the stored index, so index 0 is the first label. Reordering the
    // labels would change what saved presets refer to.
    std::vector<std::string> labels;
};

// A product may be missing from this map; the category migration looks it up with find and then
// leaves the subtype unset.
extern const std::map<InstrumentId, InstrumentVariation> sInstrumentVariationMap;
// Older product version to its successor, one step per entry.
extern const std::map<InstrumentId, InstrumentId> sInstrumentDeprecatedMap;
extern const std::map<std::string, std::string> sInstrumentRenamedMap;
extern const std::map<InstrumentId, std::string> sInstrumentDisplayedMap;

// Row of the instrument table; throws std::out_of_range above kLastInstrumentId.
const InstrumentInfo& GetInstrumentInfo(std::uint32_t id);
// Name of a category; throws std::out_of_range for a value outside the enumeration.
const std::string& GetInstrumentCategoryName(InstrumentCategory category);
// False for ids without a row.
bool IsEffect(std::uint32_t id);

// Parameter-name prefix (first) and display prefix (second) of part `slot`.
std::pair<std::string, std::string> GetMultiPrefix(unsigned int slot, InstrumentId id);

} // namespace Orvane::JuceOrvaneLib
