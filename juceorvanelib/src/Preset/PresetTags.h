#pragma once

#include <map>
#include <string>
#include <vector>

namespace Orvane::JuceOrvaneLib
{
// Type to its subtypes, or characteristic group to its values.
using TagCatalogue = std::map<std::string, std::vector<std::string>>;

const TagCatalogue& GetTypesGenerators();
const TagCatalogue& GetTypesFX();
const TagCatalogue& GetCharacteristicsGenerators();
const TagCatalogue& GetCharacteristicsFX();

// Old tag names to their replacements; an empty characteristic replacement drops the word.
extern const std::map<std::string, std::string> sTypesDeprecatedMap;
extern const std::map<std::string, std::map<std::string, std::string>> sSubTypesDeprecatedMap;
extern const std::map<std::string, std::string> sCharacsDeprecatedMap;
} // namespace Orvane::JuceOrvaneLib
