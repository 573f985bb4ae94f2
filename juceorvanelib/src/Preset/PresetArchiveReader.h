#pragma once

#include <istream>

#include <boost/archive/text_iarchive.hpp>

namespace Orvane::JuceOrvaneLib
{

// The dependency's text archive reader on a stream, for the preset records.
// The archive header is read here rather than by the archive itself, whose own
// header read sizes the signature from the file before checking it; library
// versions above 10 are refused.
class PresetArchiveReader
{
public:
    static constexpr unsigned int kMaxLibraryVersion = 10;

    explicit PresetArchiveReader(std::istream& is);

    boost::archive::text_iarchive& Archive() { return mArchive; }

private:
    boost::archive::text_iarchive mArchive;
};

} // namespace Orvane::JuceOrvaneLib
