#include "CommandLine.h"

int main(int argc, char* argv[])
{
    using namespace Orvane::RecoLib;

    const OptionMap options = ParseOptions(argc, argv);
    if (options.find("-f") == options.end())
    {
        PrintUsage(argv[0]);
        return -1;
    }
    return 0;
}
