/*
 * Defines the shared strings of the preset code: folder names, the keys and separators of the
 * header metadata, and the default macro names. They are objects built at program start, so static
 * initialisers in other source files must not rely on them being ready.
 */
#include "PresetData.h"

namespace Orvane::JuceOrvaneLib
{

const std::string kPresetFactoryFolder = "Factory";
const std::string kPresetUserFolder = "User";
const std::string kPresetFactoryEditFolder = "FactoryEdit";
const std::string kPresetSharedFolder = "Shared";
const std::string kPresetTagsFolder = "Tags";
const std::string kPlaylistsFolder = "Playlists";
const std::string kHardwarePresetsFolder = "HardwarePresets";
const std::string kTmpFolder = "tmp";
// Copies the two folder strings, so it has to stay below their definitions: objects in one source
// file are initialised from top to bottom.
const std::vector<std::string> kUserFactoryFolders = {kPresetFactoryFolder, kPresetUserFolder};

// These texts are the keys under which values sit in saved archives. Changing one makes the reader
// miss the entry in existing presets and fall back to the default.
const std::string PresetDataId::kMetadataSampleDuration = "SampleDuration";
const std::string PresetDataId::kMetadataTags = "Tags";
const std::string PresetDataId::kMetadataPlaylistPreset = "PlaylistPreset";
const std::string PresetDataId::kMetadataOriginalPackName = "OriginalPackName";
const std::string PresetDataId::kMetadataOriginalPresetName = "OriginalPresetName";
const std::string PresetDataId::kMetadataOriginalFactory = "OriginalFactory";
const std::string PresetDataId::kMetadataInstrumentPart1 = "InstrumentPart1";
const std::string PresetDataId::kMetadataInstrumentPart2 = "InstrumentPart2";
const std::string PresetDataId::kMetadataInstrumentPart1VariationIdx = "InstrumentPart1VariationIdx";
const std::string PresetDataId::kMetadataInstrumentPart2VariationIdx = "InstrumentPart2VariationIdx";
const std::string PresetDataId::kMetadataInstrumentVersionPart1 = "InstVersionPart1";
const std::string PresetDataId::kMetadataInstrumentVersionPart2 = "InstVersionPart2";
const std::string PresetDataId::kMetadataTonebayVersionFirstSaved = "TBVersionFirst";
const std::string PresetDataId::kMetadataTonebayVersionLastSaved = "TBVersionLast";
const std::string PresetDataId::kMetadataArtist = "Artist";
const std::string PresetDataId::kMetadataType = "Type";
const std::string PresetDataId::kMetadataSubtype = "Subtype";
const std::string PresetDataId::kMetadataCharacteristics = "Characteristics";
// The three separators work together: type "Pad" with the names "Warm" and "Soft" is stored as
// "Pad,Warm|Soft;".
const std::string PresetDataId::kMetadataCharacTypePairSeparator = ";";
const std::string PresetDataId::kMetadataCharacTypeSeparator = ",";
const std::string PresetDataId::kMetadataCharacNameSeparator = "|";
const std::string PresetDataId::kMetadataHardwareVersion = "HardwareVersion";
const std::string PresetDataId::kMetadataIsInitPreset = "IsInitPreset";

const std::array<std::string, 4> PresetData::kDefaultMacroNames = {"Brightness", "Timbre", "Time", "Movement"};

} // namespace Orvane::JuceOrvaneLib
