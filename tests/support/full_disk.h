// A disk without room, for root as for any other user.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace quorvan::test {

// While it lives, a file can grow as little as on a full disk.
class FullDisk {
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        const rlimit small{kRoom, FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

    static constexpr int kRoom = 8;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

} // namespace quorvan::test
