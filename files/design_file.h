#pragma once

// Design files: a design as a small UTF-8 JSON object that the window, the
// last inputs and the command line share (docs/design-file.md describes it).
// The caller's design holds its texts as typed under the caller's decimal
// separator; in the file a number has a point, and every other text is kept
// exactly as typed.

#include "core/design.h"
#include "files/json_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace rudder::files {

// A larger file is refused unread, and a design that would be larger is
// refused before it is written.
inline constexpr qint64 maxDesignFileSize = qint64{1} << 20;
// What a one-line field of the window holds; a longer text is refused
// rather than cut short.
inline constexpr qsizetype maxFieldTextLength = 32767;

// A Failure of reading is either what is wrong with the bytes, without the
// file ("версия формата 2 новее, чем понимает программа (1)"), where the
// bytes were given, or one sentence that names the file and what is wrong,
// for an error box or a terminal, where a path was.

// The design in a file's bytes; throws Failure.
Design parseDesign(QByteArrayView bytes, char decimalSeparator);

// The file's bytes for a design: the keys in their fixed order, two-space
// indent, a final newline.
QByteArray designBytes(const Design& design, char decimalSeparator);

// The pieces that the list of last inputs shares with design files, beside
// those of json_file.h.

// Whether the file at path is of `format` and a later version, whatever its
// size up to a bound far above this version's limits: a later version's
// file may be larger than this one reads, and is still not damaged.
bool holdsALaterVersion(const QString& path, const char* format);

// A design's members (inputs, placement, shipClass, aboveWater) in an
// object; throws Failure.
Design designFromObject(const QJsonObject& object, char decimalSeparator);
// Those members as designBytes writes them, into the object being written.
void writeDesignMembers(JsonWriter& json, const Design& design, char decimalSeparator);

// The bytes in place of the file, whole or not at all (a temporary file
// renamed over the old one): empty, or what went wrong, in Russian, for a
// sentence that names the file.
QString writeWhole(const QString& path, const QByteArray& bytes);

// Throws Failure.
Design readDesign(const QString& path, char decimalSeparator);
// The same for a name as the system gives it, bytes that need not be UTF-8.
Design readDesign(const std::string& name, char decimalSeparator);

// Written whole or not at all (a temporary file renamed over the old one):
// on failure the old file is left as it was. A design that the program
// could not open again (over maxDesignFileSize) is refused unwritten, and
// so is a file that holds a later version's design.
// Throws Failure.
void writeDesign(const QString& path, const Design& design, char decimalSeparator);

} // namespace rudder::files
