#pragma once

// The members of an ODT read back for a test: a ZIP archive read by its
// local headers, with zlib.

#include <QByteArray>
#include <QtEndian>
#include <zlib.h>

namespace rudder::testdata {

// One member of a ZIP archive (an ODT is one), by the local headers: stored
// or deflated, as Qt's writer makes them.
inline QByteArray zipMember(const QByteArray& zip, const QByteArray& name) {
    const auto u16 = [&zip](qsizetype at) {
        return qFromLittleEndian<quint16>(zip.constData() + at);
    };
    const auto u32 = [&zip](qsizetype at) {
        return qFromLittleEndian<quint32>(zip.constData() + at);
    };
    qsizetype at = 0;
    while (at + 30 <= zip.size() && u32(at) == 0x04034b50) {
        const quint16 method = u16(at + 8);
        const quint32 packed = u32(at + 18);
        const quint32 size = u32(at + 22);
        const qsizetype data = at + 30 + u16(at + 26) + u16(at + 28);
        if (zip.mid(at + 30, u16(at + 26)) == name) {
            if (method == 0) {
                return zip.mid(data, packed);
            }
            QByteArray out(static_cast<qsizetype>(size), '\0');
            z_stream stream{};
            inflateInit2(&stream, -MAX_WBITS); // raw deflate, as ZIP holds it
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            stream.avail_in = packed;
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = size;
            inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            return out;
        }
        at = data + packed;
    }
    return {};
}

} // namespace rudder::testdata
