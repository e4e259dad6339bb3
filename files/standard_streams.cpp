#include "files/standard_streams.h"

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>

namespace rudder::files {

namespace {

// The buffer std::cout itself uses while it is kept in step with C's stdio:
// every read and write goes through the FILE, so the two never interleave
// out of order and stdio's own buffering serves both.
using StdioBuffer = __gnu_cxx::stdio_sync_filebuf<char>;

} // namespace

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
