#pragma once

// Qt's file dialog writes a file's size in the units of the user's locale,
// and Qt 6.4 knows no Russian ones: a Russian user reads «195,31 KiB», and no
// translation reaches those words. The program's file dialogs write them in
// Russian instead.

#include <QString>
#include <QtGlobal>

class QFileDialog;
class QLocale;

namespace rudder::ui {

// The columns of the dialog's list of details, its file system model's.
enum FileColumn { nameColumn, sizeColumn, typeColumn, dateColumn, fileColumnCount };

// A file's size as the dialog shows it: whole bytes below a kilobyte
// («512 байт»), above it in КБ, МБ, ГБ… of 1024 each with two decimals
// («195,31 КБ»), written with the locale's digits and decimal mark.
QString fileSizeText(qint64 bytes, const QLocale& locale);

// The dialog's views read the sizes so, in the default locale; the columns
// keep their widths. Nothing changes in a native dialog, which shows no such
// column of Qt's.
void showSizesInRussian(QFileDialog& dialog);

} // namespace rudder::ui
