#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `body` in a forked child, which exits with 0 once it returns, and gives
// back the child's wait status: what the body does to signal dispositions or
// the process stays in the child.
inline int RunInChild(const std::function<void()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

inline bool EndedBy(int status, int signal)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}
