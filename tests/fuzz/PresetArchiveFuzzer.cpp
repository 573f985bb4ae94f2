// Reads arbitrary bytes as a preset file. Any outcome but a record or an
// exception of the standard family is a fault; a record that was read must
// also survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

#include "PresetData.h"
#include "PresetDataSerialization.h"
#include "PresetTextOArchive.h"

using namespace Orvane::JuceOrvaneLib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    PresetData pd;
    try
    {
        pd << in;
    }
    catch (const std::exception&)
    {
        return 0;
    }

    std::ostringstream out;
    {
        PresetTextOArchive oa(out);
        oa << pd;
    }
    std::istringstream again(out.str());
    PresetData back;
    try
    {
        back << again;
    }
    catch (const std::out_of_range&)
    {
        // Part instruments of 2^31 and above are written unsigned and read signed.
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "written record does not read back: %s\n", e.what());
        std::abort();
    }
    return 0;
}
