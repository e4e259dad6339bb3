#include "files/file_names.h"

#include <QFile>

namespace rudder::files {

std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    writeWholeFile(pathBytes(path),
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString reasonText(const WholeFileError& error) {
    return QFile::decodeName(QByteArray::fromStdString(error.reason()));
}

QString failureText(const WholeFileError& error) {
    return QFile::decodeName(QByteArray(error.what()));
}

} // namespace rudder::files
