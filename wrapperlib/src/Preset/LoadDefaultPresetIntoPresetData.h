#pragma once

#include "PresetData.h"

#include <string>

namespace Orvane::WrapperLib
{
// Reads the preset at `initPresetPath` (or, when that does not open, at `presetDBFolder` + "/" +
// `initPresetPath`) into `presetData` and upgrades it. False, with a log line in "init", when the
// path is empty, no file opens or the archive cannot be read. Errors of the upgrade are not caught.
bool LoadDefaultPresetIntoPresetData(const std::string& initPresetPath, const std::string& presetDBFolder,
                                     Orvane::JuceOrvaneLib::PresetData& presetData);
} // namespace Orvane::WrapperLib
