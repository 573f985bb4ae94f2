/*
 * Opens a preset text archive by reading its header by hand: a length, one separator character,
 * the signature and the library version, in that order. The archive is built with no_header so
 * that these items are still in the stream when the constructor reaches them.
 */
#include "PresetArchiveReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>

#include "ArchiveItems.h"

namespace Orvane::JuceOrvaneLib
{

PresetArchiveReader::PresetArchiveReader(std::istream& is)
    : mArchive(is, boost::archive::no_header)
{
    using boost::archive::archive_exception;
    ArchiveItems::AttachInputStream(mArchive, is);

    const std::string expected(boost::archive::BOOST_ARCHIVE_SIGNATURE());
    std::size_t size = 0;
    mArchive >> size;
    if (size != expected.size())
        throw archive_exception(archive_exception::invalid_signature);
    // Like the archive's own header check, a signature cut short is a wrong signature.
    is.get();
    // The size already equals that of the expected signature, 22 characters for
    // "serialization::archive", so the file cannot choose how much is allocated.
    std::string signature(size, '\0');
    is.read(signature.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(is.gcount()) != size || signature != expected)
        throw archive_exception(archive_exception::invalid_signature);

    std::uint16_t version = 0;
    mArchive >> version;
    mArchive.set_library_version(boost::serialization::library_version_type(version));
    if (version > kMaxLibraryVersion)
        throw archive_exception(archive_exception::unsupported_version);
}

} // namespace Orvane::JuceOrvaneLib
