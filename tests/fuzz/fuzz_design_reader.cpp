// The design reader on any bytes: a design or a refusal, never a crash; and
// whatever it reads, it writes and reads back unchanged, in a comma and in
// a point locale.

#include "files/design_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    for (const char separator : {',', '.'}) {
        try {
            const rudder::Design design = rudder::files::parseDesign(bytes, separator);
            const QByteArray written = rudder::files::designBytes(design, separator);
            if (rudder::files::parseDesign(written, separator) != design) {
                std::abort();
            }
        } catch (const rudder::Failure&) {
        }
    }
    return 0;
}
