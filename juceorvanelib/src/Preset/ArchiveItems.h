#pragma once

// Strings, growable arrays and ordered maps of the preset records, in the text
// form the dependency's own serializers give them. Reading never reserves or
// resizes ahead of what the input really holds, so a damaged length or count
// in a small file cannot make a huge allocation.
//
// These overloads take the place of the dependency's vector, map and pair
// serializers; don't mix them with those headers in one program.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/version.hpp>

namespace Orvane::JuceOrvaneLib::ArchiveItems
{

// Lets the string reader reach the stream below an input archive.
struct InputStreamHelper
{
    std::istream* mStream = nullptr;
};

inline char sInputStreamHelperId = 0;

template <class Archive>
void AttachInputStream(Archive& ar, std::istream& is)
{
    ar.template get_helper<InputStreamHelper>(&sInputStreamHelperId).mStream = &is;
}

[[noreturn]] inline void ThrowInputStreamError()
{
    throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

// Same text as the archive's own string reader: length, one separator, bytes.
inline void LoadStringBody(std::istream& is, std::string& s, std::size_t size)
{
    is.get();
    s.clear();
    constexpr std::size_t kChunk = 64 * 1024;
    while (s.size() < size)
    {
        const std::size_t done = s.size();
        const std::size_t n = std::min(kChunk, size - done);
        s.resize(done + n);
        is.read(s.data() + done, static_cast<std::streamsize>(n));
        if (static_cast<std::size_t>(is.gcount()) != n)
            ThrowInputStreamError();
    }
}

template <class Archive>
void LoadString(Archive& ar, std::string& s)
{
    std::istream* is = ar.template get_helper<InputStreamHelper>(&sInputStreamHelperId).mStream;
    if (is == nullptr)
    {
        ar >> s;
        return;
    }
    std::size_t size = 0;
    ar >> size;
    LoadStringBody(*is, s, size);
}

template <class Archive, class T>
void SerializeItem(Archive& ar, T& item)
{
    ar & item;
}

template <class Archive>
void SerializeItem(Archive& ar, std::string& s)
{
    if constexpr (Archive::is_saving::value)
        ar << static_cast<const std::string&>(s);
    else
        LoadString(ar, s);
}

// Reads the count and, from library version 4 on, the item version.
template <class Archive>
std::uint64_t LoadCollectionHead(Archive& ar)
{
    boost::serialization::collection_size_type count;
    ar >> count;
    if (boost::serialization::library_version_type(3) < ar.get_library_version())
    {
        boost::serialization::item_version_type itemVersion(0);
        ar >> itemVersion;
    }
    return count;
}

// Room reserved up front; the rest grows as elements really arrive.
inline constexpr std::size_t kMaxReserve = 256;

} // namespace Orvane::JuceOrvaneLib::ArchiveItems

namespace boost::serialization
{

template <class Archive, class T>
void serialize(Archive& ar, std::vector<T>& v, const unsigned int /*version*/)
{
    namespace items = Orvane::JuceOrvaneLib::ArchiveItems;
    if constexpr (Archive::is_saving::value)
    {
        const collection_size_type count(v.size());
        const item_version_type itemVersion(version<T>::value);
        ar << count;
        ar << itemVersion;
        for (T& item : v)
            items::SerializeItem(ar, item);
    }
    else
    {
        v.clear();
        std::uint64_t count = items::LoadCollectionHead(ar);
        // The dependency's array reader reserves the whole count, so a count no array can
        // hold fails there with a length error.
        if (count > v.max_size())
            throw std::length_error("archived collection count too large");
        v.reserve(std::min<std::size_t>(count, items::kMaxReserve));
        for (; count > 0; --count)
        {
            T item{};
            items::SerializeItem(ar, item);
            v.push_back(std::move(item));
        }
    }
}

// Map entries travel as pair objects: key, then value.
template <class Archive, class V>
void serialize(Archive& ar, std::pair<std::string, V>& entry, const unsigned int /*version*/)
{
    namespace items = Orvane::JuceOrvaneLib::ArchiveItems;
    items::SerializeItem(ar, entry.first);
    items::SerializeItem(ar, entry.second);
}

template <class Archive, class V>
void serialize(Archive& ar, std::map<std::string, V>& m, const unsigned int /*version*/)
{
    namespace items = Orvane::JuceOrvaneLib::ArchiveItems;
    using Entry = std::pair<std::string, V>;
    if constexpr (Archive::is_saving::value)
    {
        const collection_size_type count(m.size());
        const item_version_type itemVersion(version<Entry>::value);
        ar << count;
        ar << itemVersion;
        for (const auto& [key, value] : m)
        {
            const Entry entry(key, value);
            ar << entry;
        }
    }
    else
    {
        m.clear();
        // Maps reserve nothing: any count is taken, and a damaged one ends at the first
        // entry the input does not hold, with the input-stream error.
        for (std::uint64_t count = items::LoadCollectionHead(ar); count > 0; --count)
        {
            Entry entry;
            ar >> entry;
            // A repeated key keeps its first value.
            m.emplace_hint(m.end(), std::move(entry));
        }
    }
}

} // namespace boost::serialization

// Arrays of plain numbers carry no class information.
BOOST_CLASS_IMPLEMENTATION(std::vector<std::int32_t>, boost::serialization::object_serializable)
