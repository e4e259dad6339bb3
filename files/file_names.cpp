/*
 * Converts paths between QString and the system's bytes, and hands Qt byte arrays to the
 * whole-file writer as views, without copying them. The saving functions turn its WholeFileError
 * into a Failure; writeWholeFile lets it through.
 */
#include "files/file_names.h"

#include "files/platform.h"

#include <QFile>

namespace rudder::files {

namespace {

// The error's whole sentence, its file names decoded as the system's are.
QString failureText(const WholeFileError& error) {
    return pathText(error.what());
}

} // namespace

std::string pathBytes(const QString& path) {
    // toStdString gives UTF-8 whatever the locale, so it serves only where the platform's path
    // bytes are UTF-8.
    return platform::pathBytesAreUtf8() ? path.toStdString()
                                        : QFile::encodeName(path).toStdString();
}

QString pathText(const std::string& bytes) {
    return platform::pathBytesAreUtf8() ? QString::fromStdString(bytes)
                                        : QFile::decodeName(QByteArray::fromStdString(bytes));
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    // The std::string from pathBytes selects the writer taking bytes, so this overload does not
    // call itself.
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
    return pathText(error.reason());
}

} // namespace rudder::files
