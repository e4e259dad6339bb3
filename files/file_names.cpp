#include "files/file_names.h"

#include <QFile>

namespace rudder::files {

namespace {

// The error's whole sentence, its file names decoded as the system's are.
QString failureText(const WholeFileError& error) {
    return QFile::decodeName(QByteArray(error.what()));
}

} // namespace

std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    writeWholeFile(pathBytes(path),
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void saveWholeFile(const std::string& path, const QByteArray& bytes) {
    try {
        writeWholeFile(path,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const WholeFileError& error) {
        throw Failure(failureText(error));
    }
}

void saveWholeFile(const QString& path, const QByteArray& bytes) {
    saveWholeFile(pathBytes(path), bytes);
}

QString reasonText(const WholeFileError& error) {
    return QFile::decodeName(QByteArray::fromStdString(error.reason()));
}

} // namespace rudder::files
