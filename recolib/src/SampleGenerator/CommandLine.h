#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvane::RecoLib
{
using OptionMap = std::map<std::string, std::string>;

// "-x value" pairs; a value that starts with '-' is the next option instead.
OptionMap ParseOptions(int argc, const char* const* argv);

void PrintUsage(const char* programName);

// "60,64,67" -> {60, 64, 67}. A bad piece throws std::invalid_argument or std::out_of_range.
std::vector<int32_t> ParseNotes(const std::string& noteList);
}
