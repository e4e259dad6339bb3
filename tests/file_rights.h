#pragma once

// Whether file permissions bind this process. They do not bind root, whose
// capabilities override them, so a test of a refusal they cause has nothing
// to check there and is skipped. The test command, run as root, runs those
// tests once more as root without those capabilities and with
// RUDDER_TESTS_PERMISSIONS_BIND=1: there a skip would hide the test, so it
// is a failure instead.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace rudder::testdata {

// True when `file`, whose permissions forbid reading it, cannot be opened.
inline bool readingIsRefused(const std::filesystem::path& file) {
    return !std::ifstream(file).is_open();
}

// True when a file cannot be made in `folder`, whose permissions forbid it.
inline bool writingIsRefused(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".rights-probe";
    if (!std::ofstream(probe).is_open()) {
        return true;
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return false;
}

// True where the run has been stripped of the right to pass permissions.
inline bool permissionsMustBind() {
    const char* bind = std::getenv("RUDDER_TESTS_PERMISSIONS_BIND");
    return bind != nullptr && std::string_view(bind) == "1";
}

// True where this process is root with the right to pass permissions, so
// that it may make and then read back another user's private file.
inline bool rootPassesPermissions() {
    return ::geteuid() == 0 && !permissionsMustBind();
}

} // namespace rudder::testdata
