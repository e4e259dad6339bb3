#pragma once

// Limits of the process for a test: writes that stop part way, as on a full
// disk, and few descriptors; without Qt.

#include <csignal>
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

} // namespace rudder::testdata
