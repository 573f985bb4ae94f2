// Built several times: as bundles with an accepting, a refusing or no entry function, and as a plain library.
#include <atomic>

namespace
{
std::atomic<int> sEntryCalls{0};
}

extern "C" __attribute__((visibility("default"))) int TestValue()
{
    return 42;
}

extern "C" __attribute__((visibility("default"))) int EntryCalls()
{
    return sEntryCalls.load();
}

#if defined(TEST_MODULE_ENTRY)
extern "C" __attribute__((visibility("default"))) bool ModuleEntry(void*)
{
    ++sEntryCalls;
    return TEST_MODULE_ENTRY;
}
#endif
