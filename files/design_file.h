#pragma once

// Design files: a design as a small UTF-8 JSON object that the window, the
// last inputs and the command line share (docs/design-file.md describes it).
// The caller's design holds its texts as typed under the caller's decimal
// separator; in the file a number has a point, and every other text is kept
// exactly as typed.

#include "design.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <stdexcept>

namespace rudder::files {

// A larger file is refused unread.
inline constexpr qint64 maxDesignFileSize = qint64{1} << 20;
// What a one-line field of the window holds; a longer text is refused
// rather than cut short.
inline constexpr qsizetype maxFieldTextLength = 32767;

// What is wrong with the bytes of a design, in Russian, without the file:
// "версия формата 2 новее, чем понимает программа (1)".
class DesignFormatError : public std::runtime_error {
public:
    explicit DesignFormatError(const QString& reason);
    const QString& reason() const noexcept { return reason_; }

private:
    QString reason_;
};

// A design file that could not be read or written: one Russian sentence that
// names the file and what is wrong with it, for an error box or a terminal.
class DesignFileError : public std::runtime_error {
public:
    explicit DesignFileError(const QString& message);
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// The design in a file's bytes; throws DesignFormatError.
Design parseDesign(QByteArrayView bytes, char decimalSeparator);

// The file's bytes for a design: the keys in their fixed order, two-space
// indent, a final newline.
QByteArray designBytes(const Design& design, char decimalSeparator);

// Throws DesignFileError.
Design readDesign(const QString& path, char decimalSeparator);

// Written whole or not at all (a temporary file renamed over the old one):
// on failure the old file is left as it was. Throws DesignFileError.
void writeDesign(const QString& path, const Design& design, char decimalSeparator);

} // namespace rudder::files
