/*
 * Archives the small records that accompany presets, each as a plain sequence of items whose order
 * is the format. The parse helper borrows the preset's own header routine, so both read every
 * header version alike.
 */
#include <string>

#include <boost/archive/text_iarchive.hpp>

#include "PresetDataSerialization.h"
#include "PresetTextOArchive.h"

namespace Orvane::JuceOrvaneLib
{

template <class Archive>
void serialize(Archive& ar, PresetDataFactoryModified& record, unsigned int /*version*/)
{
    ar & record.mFlag;
}

// Reads the header part of a preset record and nothing after it.
template <class Archive>
void serialize(Archive& ar, PresetDataParseHelper& record, unsigned int version)
{
    // Stops the build if someone instantiates this for an output archive, which is why the list
    // below has no such line for the helper.
    static_assert(Archive::is_loading::value, "PresetDataParseHelper is never written");
    record.serializeHeader(ar, version);
}

template <class Archive>
void serialize(Archive& ar, FileToImport& record, unsigned int /*version*/)
{
    // The path travels as its native text through this local: filled before the item when saving,
    // turned back into a path after it when loading.
    std::string path;
    if constexpr (Archive::is_saving::value)
        path = record.mPath.native();
    ArchiveItems::SerializeItem(ar, path);
    if constexpr (Archive::is_loading::value)
        record.mPath = boost::filesystem::path(path);
    ArchiveItems::SerializeItem(ar, record.mText);
}

template void serialize(boost::archive::text_iarchive&, PresetDataFactoryModified&, unsigned int);
template void serialize(PresetTextOArchive&, PresetDataFactoryModified&, unsigned int);
template void serialize(boost::archive::text_iarchive&, PresetDataParseHelper&, unsigned int);
template void serialize(boost::archive::text_iarchive&, FileToImport&, unsigned int);
template void serialize(PresetTextOArchive&, FileToImport&, unsigned int);

} // namespace Orvane::JuceOrvaneLib
