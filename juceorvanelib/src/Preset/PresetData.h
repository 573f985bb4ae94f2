#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "InstrumentIds.h"

namespace Orvane::JuceOrvaneLib
{

extern const std::string kPresetFactoryFolder;
extern const std::string kPresetUserFolder;
extern const std::string kPresetFactoryEditFolder;
extern const std::string kPresetSharedFolder;
extern const std::string kPresetTagsFolder;
extern const std::string kPlaylistsFolder;
extern const std::string kHardwarePresetsFolder;
extern const std::string kTmpFolder;
extern const std::vector<std::string> kUserFactoryFolders;

// Header of a preset or of one part. The typed members from mPlaylistPreset on
// travel inside mMetadata in the archive; in memory they are the authority.
class PresetDataId
{
public:
    std::string mName;
    std::string mBank;
    InstrumentId mInstrumentId = kNoInstrument;
    std::string mTextA;
    std::string mLegacyType = "Unknown";
    std::string mFallbackType = "Custom"; // never archived
    std::vector<std::string> mCharacteristics;
    bool mIsFactory = false;
    bool mFlagB = false;
    std::string mTextB;
    std::uint64_t mNumber64 = 0;
    std::string mVersion;
    std::int32_t mVariationIdx = -1;
    std::uint8_t mByte1 = 0;
    std::uint8_t mByte2 = 0;
    std::uint8_t mByte3 = 0;
    std::int32_t mKind = 0;
    // Never archived.
    std::uint8_t mRuntimeByte = 0;
    std::string mRuntimeText;
    std::uint8_t mRuntimeFlag1 = 0;
    std::uint8_t mRuntimeFlag2 = 0;
    std::vector<std::int32_t> mIntList;
    std::string mTextC;
    std::map<std::string, std::string> mMetadata;
    std::int32_t mPlaylistPreset = 0;
    std::int32_t mHardwareVersion = -1;
    std::int32_t mIsInitPreset = -1;
    std::string mOriginalPackName;
    std::string mOriginalPresetName;
    bool mOriginalFactory = false;
    InstrumentId mInstrumentPart1 = kNoInstrument;
    InstrumentId mInstrumentPart2 = kNoInstrument;
    std::int32_t mInstrumentPart1VariationIdx = -1;
    std::int32_t mInstrumentPart2VariationIdx = -1;
    std::string mTonebayVersionFirstSaved;
    std::string mTonebayVersionLastSaved;
    std::string mInstrumentVersionPart1;
    std::string mInstrumentVersionPart2;
    std::string mArtist;
    std::string mSubtype;
    std::string mType;
    std::map<std::string, std::vector<std::string>> mCharacteristicsByType;

    static const std::string kMetadataSampleDuration;
    static const std::string kMetadataTags;
    static const std::string kMetadataPlaylistPreset;
    static const std::string kMetadataOriginalPackName;
    static const std::string kMetadataOriginalPresetName;
    static const std::string kMetadataOriginalFactory;
    static const std::string kMetadataInstrumentPart1;
    static const std::string kMetadataInstrumentPart2;
    static const std::string kMetadataInstrumentPart1VariationIdx;
    static const std::string kMetadataInstrumentPart2VariationIdx;
    static const std::string kMetadataInstrumentVersionPart1;
    static const std::string kMetadataInstrumentVersionPart2;
    static const std::string kMetadataTonebayVersionFirstSaved;
    static const std::string kMetadataTonebayVersionLastSaved;
    static const std::string kMetadataArtist;
    static const std::string kMetadataType;
    static const std::string kMetadataSubtype;
    static const std::string kMetadataCharacteristics;
    static const std::string kMetadataCharacTypePairSeparator;
    static const std::string kMetadataCharacTypeSeparator;
    static const std::string kMetadataCharacNameSeparator;
    static const std::string kMetadataHardwareVersion;
    static const std::string kMetadataIsInitPreset;

    bool operator==(const PresetDataId&) const = default;
};

// Content of one preset.
class PresetData
{
public:
    std::map<std::string, float> mParameters;
    // Byte strings: some values are raw 4-byte numbers.
    std::map<std::string, std::string> mStringParameters;
    PresetDataId mId;
    // Part n (from 1) is element n - 1.
    std::vector<PresetDataId> mParts;
    std::vector<std::vector<PresetDataId>> mPartLists;

    static const std::array<std::string, 4> kDefaultMacroNames;

    // Reads or writes the class-version test, the legacy items of version 0 and mId.
    template <class Archive>
    void serializeHeader(Archive& ar, unsigned int version);

    // Upgrade of content written by older product versions.
    static void ConvertAllDeprecatedStuff(PresetDataId& id);
    static bool ConvertAllDeprecatedStuff(PresetData& pd);
    static void ConvertDeprecatedParamValues(PresetData& pd, unsigned int part);
    static void RenameMacrosNameParameters(PresetData& pd, std::optional<std::uint64_t> slot,
                                           const std::array<std::string, 4>& names);

    bool operator==(const PresetData&) const = default;
};

// Reads one preset archive from the stream's buffer into pd. The stream's own
// format state is left alone; reading stops right after the root object.
PresetData& operator<<(PresetData& pd, const std::istream& stream);

} // namespace Orvane::JuceOrvaneLib
