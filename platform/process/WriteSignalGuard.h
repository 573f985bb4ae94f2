#pragma once

namespace Orvane::Platform
{
// While it lives, a signal that asks the process to end (SIGINT, SIGTERM,
// SIGHUP) first removes the file handed to RemoveOnSignal and then ends the
// process as it would have; and a write beyond the file size limit fails with
// an error instead of ending the process. Signals the process ignores stay
// ignored. One at a time.
class CWriteSignalGuard
{
public:
    CWriteSignalGuard();
    ~CWriteSignalGuard();
    CWriteSignalGuard(const CWriteSignalGuard&) = delete;
    CWriteSignalGuard& operator=(const CWriteSignalGuard&) = delete;

    // `name` in the folder open as `folder`; it must fit a file name.
    void RemoveOnSignal(int folder, const char* name);
    void Forget();
};
}
