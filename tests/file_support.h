#pragma once

// Files for the tests of design files: whole-file reads and writes, and
// writes that stop part way (size_limit.h).

#include "tests/size_limit.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace rudder::testdata {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace rudder::testdata
