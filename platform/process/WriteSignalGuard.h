#pragma once

namespace Orvane::Platform
{
// While it lives, a signal that asks the process to end (SIGINT, SIGTERM,
// SIGHUP) first cleans up the file registered last and then ends the process
// by that signal, as it would have; however many such signals arrive, on
// whichever threads, the clean-up runs once and is finished first. A write
// beyond the file size limit fails with an error instead of ending the
// process. Signals the process ignores or handles itself keep that. One at a
// time.
class CWriteSignalGuard
{
public:
    CWriteSignalGuard();
    ~CWriteSignalGuard();
    CWriteSignalGuard(const CWriteSignalGuard&) = delete;
    CWriteSignalGuard& operator=(const CWriteSignalGuard&) = delete;

    // On a signal, `name` in the folder open as `folder` is removed whatever
    // it leads to: for a name of our own, registered before it is created.
    // `name` must fit a file name.
    void RemoveOnSignal(int folder, const char* name);
    // On a signal, the file open as `descriptor` (read and write, kept open
    // while registered) is emptied if `emptyFirst`; then `name` in `folder`
    // is removed, but only while it still leads to that file.
    void CleanUpOnSignal(int folder, const char* name, int descriptor, bool emptyFirst);
    void Forget();
};
}
