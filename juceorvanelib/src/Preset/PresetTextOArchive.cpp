/*
 * Supplies the compiled half of the text writer: the Boost base templates instantiated for this
 * archive type, a constructor that writes its own header, and the float formatting. Other
 * primitives go on to the base class, while floats take the save overload here.
 */
#include "PresetTextOArchive.h"

#include <charconv>
#include <locale>
#include <system_error>

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_oarchive.ipp>
#include <boost/archive/impl/text_oarchive_impl.ipp>

namespace boost::archive
{
// Boost's library holds these bodies for its own archives only; without the instantiations the
// program would not link.
template class detail::archive_serializer_map<Orvane::JuceOrvaneLib::PresetTextOArchive>;
template class basic_text_oarchive<Orvane::JuceOrvaneLib::PresetTextOArchive>;
template class text_oarchive_impl<Orvane::JuceOrvaneLib::PresetTextOArchive>;
} // namespace boost::archive

namespace Orvane::JuceOrvaneLib
{

PresetTextOArchive::PresetTextOArchive(std::ostream& os, unsigned int flags)
    : text_oarchive_impl<PresetTextOArchive>(os, flags | boost::archive::no_header)
{
    // Numbers in the classic locale whatever the stream's; the base restores
    // the stream's own locale when the archive closes.
    os.imbue(std::locale::classic());
    // The base was told to write no header, so signature and version are written here unless the
    // caller declined them too.
    if ((flags & boost::archive::no_header) == 0)
    {
        const std::string signature(boost::archive::BOOST_ARCHIVE_SIGNATURE());
        *this << signature;
        *this << kLibraryVersion;
    }
}

void PresetTextOArchive::save(const float& t)
{
    // to_chars is locale-independent and matches printf's %.8g.
    if (os.fail())
        throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
    // Ample room: a long case such as -1.2345679e-38 takes 14 characters.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), t, std::chars_format::general, 8);
    if (result.ec != std::errc())
        throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
    // Writing straight to the stream bypasses the base's separator, so it is requested here.
    newtoken();
    os.write(text, result.ptr - text);
}

} // namespace Orvane::JuceOrvaneLib
