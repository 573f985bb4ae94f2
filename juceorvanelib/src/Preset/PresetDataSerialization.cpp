/*
 * Turns a preset into an ordered run of archive items and back, so the order of the `ar &` lines
 * is the format itself. Loading starts in serializeHeader, which also knows the version 0 layout,
 * and goes on with parts, part lists and both parameter maps; saving writes the id and then the
 * same sequence. The stream operator wraps this in a classic-locale reader.
 */
#include <cmath>
#include <cstdint>
#include <locale>
#include <stdexcept>
#include <string>

#include <boost/archive/text_iarchive.hpp>

#include "PresetArchiveReader.h"
#include "PresetDataSerialization.h"
#include "PresetTextOArchive.h"

namespace Orvane::JuceOrvaneLib
{
namespace
{

void ThrowIfTooHigh(unsigned int version)
{
    if (version >= 10)
        throw std::runtime_error("PresetData version " + std::to_string(version) + " is too high. Can't read preset.");
}

// Version 0 kept numeric parameters among the string ones.
void MoveNumericStringParameters(PresetData& pd)
{
    for (auto it = pd.mStringParameters.begin(); it != pd.mStringParameters.end();)
    {
        try
        {
            // stof takes a leading number and ignores what follows, so "0.5 dB" moves as 0.5.
            // "abc" and the overflowing "1e99" throw two kinds of logic_error, and such entries
            // stay strings.
            const float value = std::stof(it->second);
            pd.mParameters[it->first] = value;
            it = pd.mStringParameters.erase(it);
        }
        catch (const std::logic_error&)
        {
            ++it;
        }
    }
}

} // namespace

template <class Archive>
void PresetData::serializeHeader(Archive& ar, unsigned int version)
{
    ThrowIfTooHigh(version);
    if (version != 0)
    {
        ar & mId;
        return;
    }
    // Version 0 stores these values loose in front of the id, byte 2 before byte 1. Locals keep
    // them until mId has been read, so they win over what that read leaves in the same fields.
    std::uint8_t a = mId.mByte2;
    std::uint8_t b = mId.mByte1;
    std::uint8_t c = mId.mByte3;
    std::int32_t kind = mId.mKind;
    bool dropped = false;
    ar & a;
    ar & b;
    ar & c;
    ar & kind;
    ar & dropped;
    ar & mId;
    mId.mByte2 = a;
    mId.mByte1 = b;
    mId.mByte3 = c;
    // Kinds above 1 fold to 1, while zero and negatives pass unchanged: 5 becomes 1, -1 stays -1.
    mId.mKind = kind < 1 ? kind : 1;
}

template <class Archive>
void serialize(Archive& ar, PresetData& pd, unsigned int version)
{
    if constexpr (Archive::is_loading::value)
    {
        pd.serializeHeader(ar, version);
    }
    else
    {
        ThrowIfTooHigh(version);
        ar & pd.mId;
    }
    ar & pd.mParts;
    // Older records have no such item; reading one would consume the parameters that follow.
    if (version >= 3)
        ar & pd.mPartLists;
    if constexpr (Archive::is_saving::value)
    {
        // This zeroes NaN and infinities in the caller's own record, not in a copy, because stream
        // extraction can't read their text back as a float.
        for (auto& [name, value] : pd.mParameters)
            if (!std::isfinite(value))
                value = 0.0f;
    }
    ar & pd.mParameters;
    ar & pd.mStringParameters;
    if constexpr (Archive::is_loading::value)
    {
        if (version == 0)
            MoveNumericStringParameters(pd);
    }
}

template void PresetData::serializeHeader(boost::archive::text_iarchive&, unsigned int);
template void PresetData::serializeHeader(PresetTextOArchive&, unsigned int);
template void serialize(boost::archive::text_iarchive&, PresetData&, unsigned int);
template void serialize(PresetTextOArchive&, PresetData&, unsigned int);

PresetData& operator<<(PresetData& pd, const std::istream& stream)
{
    // Imbuing our stream also imbues the caller's buffer, which gets its own locale back.
    struct BufferLocale
    {
        std::streambuf* buffer;
        std::locale saved;
        ~BufferLocale() { buffer->pubimbue(saved); }
    } restore{stream.rdbuf(), stream.rdbuf()->getloc()};

    // A second stream over the same buffer leaves the const stream's flags alone but advances its
    // read position.
    std::istream is(stream.rdbuf());
    is.imbue(std::locale::classic());
    PresetArchiveReader reader(is);
    reader.Archive() >> pd;
    return pd;
}

} // namespace Orvane::JuceOrvaneLib
