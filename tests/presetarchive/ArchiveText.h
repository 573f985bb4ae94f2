#pragma once

#include <sstream>
#include <string>

#include <boost/archive/text_iarchive.hpp>

#include "PresetArchiveReader.h"
#include "PresetDataSerialization.h"
#include "PresetTextOArchive.h"

namespace ArchiveText
{
inline const std::string kHead = "22 serialization::archive 10";

// Archive text of one root object, without the line feed the writer ends with.
template <class T>
std::string Write(T& record)
{
    std::ostringstream os;
    {
        Orvane::JuceOrvaneLib::PresetTextOArchive oa(os);
        oa << record;
    }
    std::string text = os.str();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

template <class T>
T Read(const std::string& text)
{
    std::istringstream is(text);
    Orvane::JuceOrvaneLib::PresetArchiveReader reader(is);
    T record;
    reader.Archive() >> record;
    return record;
}

inline Orvane::JuceOrvaneLib::PresetData ReadPreset(const std::string& text)
{
    std::istringstream is(text);
    Orvane::JuceOrvaneLib::PresetData pd;
    pd << is;
    return pd;
}

// A string item: length, one blank, bytes.
inline std::string Str(const std::string& s)
{
    return std::to_string(s.size()) + " " + s;
}
} // namespace ArchiveText
