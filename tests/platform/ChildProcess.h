#pragma once

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process, so limits set there stay there, and returns what body returned.
// dropRoot gives up root rights first, since root ignores file and directory permissions.
inline bool InChild(bool dropRoot, const std::function<bool()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (dropRoot && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
