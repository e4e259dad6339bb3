#pragma once

// Reading a printed page back: poppler's command-line tools on a PDF file.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace rudder::testdata {

inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPages(const QString& pdf) {
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The page's text in reading order, one line per line of the layout.
inline QString pdfText(const QString& pdf) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The fonts the PDF embeds; none means its text became an image.
inline QStringList pdfFonts(const QString& pdf) {
    return runTool(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
}

} // namespace rudder::testdata
