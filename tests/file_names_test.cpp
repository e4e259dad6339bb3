// What the user saves from a window or a command (a report, a note, a
// diagram): written whole, or a Failure that names the file.

#include "files/file_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rudder::files {
namespace {

TEST(SaveWholeFile, WritesTheBytesUnderTheNameAsGiven) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString byText = dir.filePath(QStringLiteral("отчёт.pdf"));
    saveWholeFile(byText, QByteArray("first"));
    // The second save takes the path as bytes in a std::string, so both ways of naming a file are
    // covered, each with Cyrillic letters.
    const std::string byBytes = pathBytes(dir.filePath(QStringLiteral("записка.odt")));
    // The length is given because the text holds a zero byte: 6 + 1 + 4 = 11. Without it
    // QByteArray would stop after "second".
    saveWholeFile(byBytes, QByteArray("second\0byte", 11));
    QFile first(byText);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("first"));
    QFile second(QFile::decodeName(QByteArray::fromStdString(byBytes)));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), QByteArray("second\0byte", 11));
}

TEST(SaveWholeFile, AFailureIsTheWholeSentenceThatNamesTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder «нет» is never made, so the save has nowhere to write.
    const QString missing = dir.filePath(QStringLiteral("нет/диаграмма.svg"));
    try {
        saveWholeFile(missing, QByteArray("x"));
        FAIL() << "saved into a folder that is not there";
    } catch (const Failure& error) {
        EXPECT_EQ(error.reason(), QStringLiteral("файл «%1» не удаётся записать: папки «%2» нет")
                                      .arg(missing, dir.filePath(QStringLiteral("нет"))));
    }
    // A failed save must not create the missing folder or leave a visible file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
} // namespace rudder::files
