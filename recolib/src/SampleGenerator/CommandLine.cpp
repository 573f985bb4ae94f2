/*
 * Turns the command line into a map of options, turns a comma-separated note list into integers,
 * and prints the usage text.
 */
#include "CommandLine.h"

#include <iostream>
#include <sstream>

namespace Orvane::RecoLib
{
OptionMap ParseOptions(int argc, const char* const* argv)
{
    OptionMap options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument.empty() || argument.front() != '-')
            continue;

        std::string value;
        // An option that comes last or stands before another option, as -v does in "-v -p pack",
        // maps to an empty string; ++i keeps a consumed value from being scanned again.
        if (i + 1 < argc && argv[i + 1][0] != '-')
            value = argv[++i];
        options[argument] = value;
    }
    return options;
}

void PrintUsage(const char* programName)
{
    std::cout << "failed to find a file path attribute -f " << std::endl;
    std::cout << "usage is : " << programName << " -f path_to_file -p pack -v" << std::endl;
    std::cout << "    -v : allow logs in release for Windows" << std::endl;
}

std::vector<int32_t> ParseNotes(const std::string& noteList)
{
    std::vector<int32_t> notes;
    std::istringstream pieces(noteList);
    for (std::string piece; std::getline(pieces, piece, ',');)
        notes.push_back(std::stoi(piece));
    return notes;
}
}
