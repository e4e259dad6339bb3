#pragma once

// The windows' side of the whole-file writer: their paths are QStrings, the
// system's are bytes. QFile::encodeName is the one conversion between them,
// so that a name is written exactly as the file dialog gave it.

#include "files/whole_file.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace rudder::files {

std::string pathBytes(const QString& path);

// The bytes as the file's whole content; throws WholeFileError.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// The error's reason, and its whole sentence, for a window; the file names
// in them are decoded as the system's names are.
QString reasonText(const WholeFileError& error);
QString failureText(const WholeFileError& error);

} // namespace rudder::files
