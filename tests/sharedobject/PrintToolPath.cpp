// Prints where the running program's file lies, for tests that start it in different ways.
#include "sharedobject.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", Orvane::GetDyLibFullPath().c_str());
    return 0;
}
