#pragma once

// The windows' side of the whole-file writer: their paths are QStrings, the
// system's are bytes. QFile::encodeName is the one conversion between them,
// so that a name is written exactly as the file dialog gave it (on Windows,
// UTF-8, which the file functions turn into the system's wide names).

#include "files/failure.h"
#include "files/whole_file.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace rudder::files {

std::string pathBytes(const QString& path);
// And back: a path's bytes, or a message that holds some, as text.
QString pathText(const std::string& bytes);

// The bytes as the file's whole content; throws WholeFileError.
void writeWholeFile(const QString& path, const QByteArray& bytes);
// The same for what the user saves, from a window or a command: throws
// Failure, with the whole sentence that names the file.
void saveWholeFile(const std::string& path, const QByteArray& bytes);
void saveWholeFile(const QString& path, const QByteArray& bytes);

// The error's reason, for a sentence of a window's; the file names in it
// are decoded as the system's names are.
QString reasonText(const WholeFileError& error);

} // namespace rudder::files
