// Another user's process in a data folder open to all, as a test starts it there (its working
// folder): as the user numbered by the first argument, it swaps the folder named by the second
// argument for a link to the third (a folder of its own) and back, over and over, until its
// standard input closes; then it prints how many times the link stood. Ends with 3 when it
// cannot become that user.
#include "becomeuser.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

bool inputClosed()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0)
        return false;
    char byte;
    return ::read(STDIN_FILENO, &byte, 1) <= 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    if (!becomeUser(argv[1]))
        return 3;
    const std::string name = argv[2];
    const std::string theirs = argv[3];
    long swaps = 0;
    for (long round = 0; !inputClosed(); ++round) {
        // A name of its own each time: a folder the user made meanwhile keeps the old one aside.
        const std::string away = "." + name + ".away." + std::to_string(round);
        if (::rename(name.c_str(), away.c_str()) != 0)
            continue;
        if (::symlink(theirs.c_str(), name.c_str()) == 0) {
            ++swaps;
            ::usleep(20);
            ::unlink(name.c_str());
        }
        ::rename(away.c_str(), name.c_str());
    }
    std::printf("%ld\n", swaps);
    return 0;
}
