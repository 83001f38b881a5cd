#pragma once

#include <cstdio>
#include <cstdlib>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

// Makes the process the user numbered by `number`, with that number as its only group; false,
// with the cause on standard error, where the system does not let it.
inline bool becomeUser(const char* number)
{
    const auto user = static_cast<uid_t>(std::strtoul(number, nullptr, 10));
    if (::setgroups(0, nullptr) == 0 && ::setgid(static_cast<gid_t>(user)) == 0 && ::setuid(user) == 0)
        return true;
    std::perror("cannot become the user");
    return false;
}
