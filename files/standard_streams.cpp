#include "files/standard_streams.h"

#include "files/platform.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ext/stdio_sync_filebuf.h>

namespace rudder::files {

namespace {

// The buffer std::cout itself uses while it is kept in step with C's stdio:
// every read and write goes through the FILE, so the two never interleave
// out of order and stdio's own buffering serves both.
using StdioBuffer = __gnu_cxx::stdio_sync_filebuf<char>;

std::atomic<unsigned> closedAtStart{0}; // a bit for each of 0, 1, 2

} // namespace

void openClosedStandardDescriptors() {
    unsigned closed = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        if (platform::descriptorIsOpen(fd)) {
            continue;
        }
        closed |= 1U << fd;
        platform::openOnNullDevice(fd);
    }
    closedAtStart.store(closed);
}

bool standardDescriptorWasClosed(int fd) {
    return fd >= 0 && fd <= 2 && (closedAtStart.load() & (1U << fd)) != 0;
}

std::istream& standardInput() {
    static StdioBuffer buffer(stdin);
    static std::istream stream(&buffer);
    return stream;
}

std::ostream& standardOutput() {
    static StdioBuffer buffer(stdout);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& standardError() {
    static StdioBuffer buffer(stderr);
    static std::ostream stream(&buffer);
    stream.setf(std::ios_base::unitbuf);
    return stream;
}

} // namespace rudder::files
