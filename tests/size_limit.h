#pragma once

// Limits of the process for a test: writes that stop part way, as on a full
// disk, and few descriptors; without Qt.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>

namespace rudder::testdata {

// A soft limit of the process's resource while it lives, as ulimit sets it.
class ResourceLimit {
public:
    ResourceLimit(int resource, rlim_t value) : resource_(resource) {
        getrlimit(resource_, &old_);
        const rlimit limit{value, old_.rlim_max};
        setrlimit(resource_, &limit);
    }
    ~ResourceLimit() { setrlimit(resource_, &old_); }
    ResourceLimit(const ResourceLimit&) = delete;
    ResourceLimit& operator=(const ResourceLimit&) = delete;

private:
    int resource_;
    rlimit old_{};
};

// While it lives, a write stops after `bytes` as on a full disk; this holds
// for root as well, whom file permissions would not stop.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
        : limit_(RLIMIT_FSIZE, bytes), previous_(std::signal(SIGXFSZ, SIG_IGN)) {}
    ~FileSizeLimit() { std::signal(SIGXFSZ, previous_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    ResourceLimit limit_;
    void (*previous_)(int);
};

// Fewer descriptors for the process while it lives, as under ulimit -n.
class DescriptorLimit : public ResourceLimit {
public:
    explicit DescriptorLimit(rlim_t count) : ResourceLimit(RLIMIT_NOFILE, count) {}
};

// The descriptor limit under which exactly `free` descriptors are left for
// the code under test, whatever the process has inherited and wherever the
// gaps among its descriptors lie. The sanitizers' run-time opens a pipe of
// its own to probe memory, so it is given those two as well.
inline rlim_t limitLeavingFreeDescriptors(int free) {
#ifdef __SANITIZE_ADDRESS__
    free += 2;
#endif
    int fd = 0;
    for (; free > 0; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            --free;
        }
    }
    return static_cast<rlim_t>(fd);
}

} // namespace rudder::testdata
