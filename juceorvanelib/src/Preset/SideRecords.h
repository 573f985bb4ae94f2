#pragma once

#include <string>

#include <boost/filesystem/path.hpp>

#include "PresetData.h"

namespace Orvane::JuceOrvaneLib
{

class PresetDataFactoryModified
{
public:
    bool mFlag = false;

    bool operator==(const PresetDataFactoryModified&) const = default;
};

// A preset record of which only the header part is ever read.
class PresetDataParseHelper : public PresetData
{
};

class FileToImport
{
public:
    boost::filesystem::path mPath;
    std::string mText;

    bool operator==(const FileToImport&) const = default;
};

} // namespace Orvane::JuceOrvaneLib
