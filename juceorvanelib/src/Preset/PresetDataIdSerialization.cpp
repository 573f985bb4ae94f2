/*
 * Reads and writes one preset header with a single serialize template, in which the order of the
 * statements is the file format and the version number decides where the record ends. From version
 * 7 on, many typed members travel as text entries of the metadata map. RebuildMetadata fills that
 * map from the members just before it is written, and ParseMetadata sets the members from it just
 * after it is read. Both sides agree that a missing key stands for the default value.
 */
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/archive/text_iarchive.hpp>

#include "PresetDataSerialization.h"
#include "PresetTextOArchive.h"
#include "stlutils/utils.h"

namespace Orvane::JuceOrvaneLib
{
namespace
{

// The erase matters because the map may still hold the entry from an earlier load, which would
// otherwise be saved although the member has gone back to its default.
void SetOrErase(std::map<std::string, std::string>& metadata, const std::string& key, bool set,
                const std::string& value)
{
    if (set)
        metadata[key] = value;
    else
        metadata.erase(key);
}

// The map is sorted by type, so equal content gives equal text: "Pad" with "Warm" and "Soft" plus
// "Style" with no names becomes "Pad,Warm|Soft;Style,;". Nothing is escaped, so types and names
// must be free of the three separators.
std::string CharacteristicsText(const std::map<std::string, std::vector<std::string>>& byType)
{
    std::string text;
    for (const auto& [type, names] : byType)
    {
        text += type;
        text += PresetDataId::kMetadataCharacTypeSeparator;
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            if (i > 0)
                text += PresetDataId::kMetadataCharacNameSeparator;
            text += names[i];
        }
        text += PresetDataId::kMetadataCharacTypePairSeparator;
    }
    return text;
}

// Takes the text apart in the reverse order of CharacteristicsText: first into types, then type
// from names, then the names.
void ParseCharacteristics(std::string_view text, std::map<std::string, std::vector<std::string>>& byType)
{
    std::vector<std::string> segments;
    stlutils::tokenize(text, segments, PresetDataId::kMetadataCharacTypePairSeparator);
    for (const std::string& segment : segments)
    {
        std::vector<std::string> pieces;
        stlutils::tokenize(segment, pieces, PresetDataId::kMetadataCharacTypeSeparator);
        // A segment of separators only names no type.
        if (pieces.empty())
            continue;
        // Stays empty for a segment with a type and no names, so the type itself is still
        // recorded.
        std::vector<std::string> names;
        if (pieces.size() >= 2)
            stlutils::tokenize(pieces[1], names, PresetDataId::kMetadataCharacNameSeparator);
        // If a type occurs twice in the text, the later list replaces the earlier one.
        byType[pieces[0]] = std::move(names);
    }
}

// Changes the entries named here and leaves other keys alone, so an entry such as the sample
// duration survives a load and a save.
void RebuildMetadata(PresetDataId& id)
{
    auto& md = id.mMetadata;
    md.erase(PresetDataId::kMetadataTags);
    // Zero and negative values get no entry and are parsed back as 0.
    SetOrErase(md, PresetDataId::kMetadataPlaylistPreset, id.mPlaylistPreset >= 1,
               std::to_string(id.mPlaylistPreset));
    const bool part1 = id.mInstrumentPart1 != kNoInstrument;
    SetOrErase(md, PresetDataId::kMetadataInstrumentPart1, part1,
               std::to_string(static_cast<std::uint32_t>(id.mInstrumentPart1)));
    // Depends on the part's id, not on the text: a part that is set stores even an empty version,
    // and a version without a part is dropped.
    SetOrErase(md, PresetDataId::kMetadataInstrumentVersionPart1, part1, id.mInstrumentVersionPart1);
    const bool part2 = id.mInstrumentPart2 != kNoInstrument;
    SetOrErase(md, PresetDataId::kMetadataInstrumentPart2, part2,
               std::to_string(static_cast<std::uint32_t>(id.mInstrumentPart2)));
    SetOrErase(md, PresetDataId::kMetadataInstrumentVersionPart2, part2, id.mInstrumentVersionPart2);
    // Index 0 is a real choice and is stored; -1 is the value for none.
    SetOrErase(md, PresetDataId::kMetadataInstrumentPart1VariationIdx, id.mInstrumentPart1VariationIdx != -1,
               std::to_string(id.mInstrumentPart1VariationIdx));
    SetOrErase(md, PresetDataId::kMetadataInstrumentPart2VariationIdx, id.mInstrumentPart2VariationIdx != -1,
               std::to_string(id.mInstrumentPart2VariationIdx));
    SetOrErase(md, PresetDataId::kMetadataTonebayVersionFirstSaved, !id.mTonebayVersionFirstSaved.empty(),
               id.mTonebayVersionFirstSaved);
    SetOrErase(md, PresetDataId::kMetadataTonebayVersionLastSaved, !id.mTonebayVersionLastSaved.empty(),
               id.mTonebayVersionLastSaved);
    SetOrErase(md, PresetDataId::kMetadataOriginalPackName, !id.mOriginalPackName.empty(), id.mOriginalPackName);
    SetOrErase(md, PresetDataId::kMetadataOriginalPresetName, !id.mOriginalPresetName.empty(),
               id.mOriginalPresetName);
    SetOrErase(md, PresetDataId::kMetadataOriginalFactory, id.mOriginalFactory, "1");
    SetOrErase(md, PresetDataId::kMetadataArtist, !id.mArtist.empty(), id.mArtist);
    SetOrErase(md, PresetDataId::kMetadataSubtype, !id.mSubtype.empty(), id.mSubtype);
    SetOrErase(md, PresetDataId::kMetadataType, !id.mType.empty(), id.mType);
    SetOrErase(md, PresetDataId::kMetadataCharacteristics, !id.mCharacteristicsByType.empty(),
               CharacteristicsText(id.mCharacteristicsByType));
    SetOrErase(md, PresetDataId::kMetadataHardwareVersion, id.mHardwareVersion != -1,
               std::to_string(id.mHardwareVersion));
    SetOrErase(md, PresetDataId::kMetadataIsInitPreset, id.mIsInitPreset != -1, std::to_string(id.mIsInitPreset));
}

// std::stoi throws invalid_argument or out_of_range, which end the read.
template <class T>
void ParseInt(const std::map<std::string, std::string>& md, const std::string& key, T& member, T absent)
{
    const auto it = md.find(key);
    // The default is assigned when the key is missing, so a value left from earlier use of the
    // object does not remain. std::stoi reads the leading number and ignores what follows: "12x"
    // gives 12.
    member = it == md.end() ? absent : static_cast<T>(std::stoi(it->second));
}

void ParseText(const std::map<std::string, std::string>& md, const std::string& key, std::string& member)
{
    const auto it = md.find(key);
    if (it == md.end())
        member.clear();
    else
        member = it->second;
}

// The enumeration has a fixed 32-bit type, so a number without an enumerator is kept unchanged:
// 110 gives kOndrelTolvan, and -1 becomes 4294967295.
InstrumentId ToInstrumentId(std::int32_t value)
{
    return static_cast<InstrumentId>(static_cast<std::uint32_t>(value));
}

void ParseMetadata(PresetDataId& id)
{
    const auto& md = id.mMetadata;
    ParseInt(md, PresetDataId::kMetadataPlaylistPreset, id.mPlaylistPreset, 0);
    // Parsed into plain integers first, because ParseInt deduces one type from both the member and
    // the default and could not take the enumeration with 0.
    std::int32_t part1 = 0;
    std::int32_t part2 = 0;
    ParseInt(md, PresetDataId::kMetadataInstrumentPart1, part1, 0);
    id.mInstrumentPart1 = ToInstrumentId(part1);
    ParseInt(md, PresetDataId::kMetadataInstrumentPart2, part2, 0);
    id.mInstrumentPart2 = ToInstrumentId(part2);
    ParseInt(md, PresetDataId::kMetadataInstrumentPart1VariationIdx, id.mInstrumentPart1VariationIdx, -1);
    ParseInt(md, PresetDataId::kMetadataInstrumentPart2VariationIdx, id.mInstrumentPart2VariationIdx, -1);
    ParseText(md, PresetDataId::kMetadataInstrumentVersionPart1, id.mInstrumentVersionPart1);
    ParseText(md, PresetDataId::kMetadataInstrumentVersionPart2, id.mInstrumentVersionPart2);
    ParseText(md, PresetDataId::kMetadataTonebayVersionFirstSaved, id.mTonebayVersionFirstSaved);
    ParseText(md, PresetDataId::kMetadataTonebayVersionLastSaved, id.mTonebayVersionLastSaved);
    ParseText(md, PresetDataId::kMetadataOriginalPackName, id.mOriginalPackName);
    ParseText(md, PresetDataId::kMetadataOriginalPresetName, id.mOriginalPresetName);
    std::int32_t originalFactory = 0;
    ParseInt(md, PresetDataId::kMetadataOriginalFactory, originalFactory, 0);
    id.mOriginalFactory = originalFactory > 0;
    ParseText(md, PresetDataId::kMetadataArtist, id.mArtist);
    ParseText(md, PresetDataId::kMetadataSubtype, id.mSubtype);
    ParseText(md, PresetDataId::kMetadataType, id.mType);
    if (const auto it = md.find(PresetDataId::kMetadataCharacteristics); it != md.end())
        ParseCharacteristics(it->second, id.mCharacteristicsByType);
    else
        id.mCharacteristicsByType.clear();
    ParseInt(md, PresetDataId::kMetadataHardwareVersion, id.mHardwareVersion, -1);
    ParseInt(md, PresetDataId::kMetadataIsInitPreset, id.mIsInitPreset, -1);
}

// Shared path for the single strings of a header in both directions.
template <class Archive>
void String(Archive& ar, std::string& s)
{
    ArchiveItems::SerializeItem(ar, s);
}

} // namespace

// Each early return marks the end of the record in that version; reading on would consume values
// that belong to the next item in the stream. A new field therefore goes at the end behind a
// higher version, and the limit below has to rise with it. Members beyond the return keep the
// values they had.
template <class Archive>
void serialize(Archive& ar, PresetDataId& id, unsigned int version)
{
    constexpr bool kLoading = Archive::is_loading::value;
    // Version 9 is the highest accepted. The check comes before the first field, so a refused
    // header leaves id untouched.
    if (version >= 10)
        throw std::runtime_error("PresetDataId version " + std::to_string(version) +
                                 " is too high. Can't read preset.");
    if (version == 0)
    {
        String(ar, id.mName);
        String(ar, id.mTextA);
        String(ar, id.mLegacyType);
        ar & id.mIsFactory;
        // Version 0 stored no bank, so it is derived from the factory flag.
        if constexpr (kLoading)
            id.mBank = id.mIsFactory ? "Factory" : "User";
        return;
    }

    String(ar, id.mName);
    String(ar, id.mBank);
    // The id is archived as a signed 32-bit number through this temporary; on loading it is
    // converted back afterwards.
    std::int32_t instrument = static_cast<std::int32_t>(id.mInstrumentId);
    ar & instrument;
    if constexpr (kLoading)
        id.mInstrumentId = ToInstrumentId(instrument);
    String(ar, id.mTextA);
    String(ar, id.mLegacyType);
    ar & id.mCharacteristics;
    ar & id.mIsFactory;
    ar & id.mFlagB;
    String(ar, id.mTextB);
    ar & id.mNumber64;
    String(ar, id.mVersion);
    if (version < 2)
        return;
    ar & id.mByte1;
    ar & id.mByte2;
    ar & id.mByte3;
    ar & id.mKind;
    if (version < 4)
        return;
    ar & id.mVariationIdx;
    if (version < 5)
        return;
    ar & id.mIntList;
    String(ar, id.mTextC);
    if (version == 5)
        return;
    // Version 6 has a single number in the place where later versions have the map. On loading, a
    // nonzero duration is moved into the map as text, so 480 becomes "480", and emplace keeps an
    // entry that is already there.
    if (version == 6)
    {
        std::uint64_t sampleDuration = 0;
        ar & sampleDuration;
        if (kLoading && sampleDuration != 0)
            id.mMetadata.emplace(PresetDataId::kMetadataSampleDuration, std::to_string(sampleDuration));
        return;
    }

    // Has to come before the map is written, or the archive would get the old entries instead of
    // the current members.
    if constexpr (!kLoading)
        RebuildMetadata(id);
    ar & id.mMetadata;
    if constexpr (kLoading)
        ParseMetadata(id);
    if (version < 8)
        return;
    // Read and thrown away to keep the stream position right for what follows; when saving, an
    // empty list takes its place.
    std::vector<std::string> dropped;
    ar & dropped;
    if (version < 9)
        return;
    // Read after the metadata, so this value wins over the parsed one. It also carries values
    // below 1, for which the map has no entry.
    ar & id.mPlaylistPreset;
}

// The template body is visible in this source file alone, so an archive type used elsewhere needs
// its own line here or the program will not link.
template void serialize(boost::archive::text_iarchive&, PresetDataId&, unsigned int);
template void serialize(PresetTextOArchive&, PresetDataId&, unsigned int);

} // namespace Orvane::JuceOrvaneLib
