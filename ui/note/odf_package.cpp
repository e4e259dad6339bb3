#include "ui/note/odf_package.h"

#include <QList>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>
#include <array>
#include <cstring>
#include <zlib.h>

namespace rudder::ui {

namespace {

struct Member {
    QByteArray name;
    QByteArray data;
};

// The named paragraph styles a student restyles the note by: %1 the text's
// face, %2 the headings', %3 the page number's size; %4 the text's line
// height, %5, %6 and %7 the headings' by level. Their internal names
// are the display names with spaces as "_20_", as word processors write them.
const QByteArray pageStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2">
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:paragraph-properties fo:line-height="%4pt" fo:margin-top="0pt" fo:margin-bottom="0pt"/>
   <style:text-properties fo:font-family="%1" fo:font-size="11pt" fo:language="ru" fo:country="RU"/>
  </style:default-style>
  <style:style style:name="Основной_20_текст" style:display-name="Основной текст" style:family="paragraph">
   <style:paragraph-properties fo:line-height="%4pt" fo:margin-top="6pt" fo:margin-bottom="0pt" fo:keep-together="always"/>
   <style:text-properties fo:font-family="%1" fo:font-size="11pt"/>
  </style:style>
  <style:style style:name="Заголовок_20_1" style:display-name="Заголовок 1" style:family="paragraph" style:default-outline-level="1">
   <style:paragraph-properties fo:line-height="%5pt" fo:text-align="center" fo:margin-top="0pt" fo:margin-bottom="0pt" fo:keep-with-next="always"/>
   <style:text-properties fo:font-family="%2" fo:font-size="18pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Заголовок_20_2" style:display-name="Заголовок 2" style:family="paragraph" style:default-outline-level="2">
   <style:paragraph-properties fo:line-height="%6pt" fo:margin-top="14pt" fo:margin-bottom="0pt" fo:keep-with-next="always"/>
   <style:text-properties fo:font-family="%2" fo:font-size="14pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Заголовок_20_3" style:display-name="Заголовок 3" style:family="paragraph" style:default-outline-level="3">
   <style:paragraph-properties fo:line-height="%7pt" fo:margin-top="10pt" fo:margin-bottom="0pt" fo:keep-with-next="always"/>
   <style:text-properties fo:font-family="%2" fo:font-size="12pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Формула" style:family="paragraph">
   <style:paragraph-properties fo:line-height="%4pt" fo:margin-left="1cm" fo:margin-top="2pt" fo:margin-bottom="0pt" fo:keep-together="always">
    <style:tab-stops><style:tab-stop style:position="16cm" style:type="right"/></style:tab-stops>
   </style:paragraph-properties>
   <style:text-properties fo:font-family="%1" fo:font-size="11pt"/>
  </style:style>
  <style:style style:name="Пояснение_20_формулы" style:display-name="Пояснение формулы" style:family="paragraph">
   <style:paragraph-properties fo:line-height="%4pt" fo:margin-top="2pt" fo:margin-bottom="0pt" fo:keep-together="always"/>
   <style:text-properties fo:font-family="%1" fo:font-size="11pt"/>
  </style:style>
  <style:style style:name="Рисунок" style:family="paragraph">
   <style:paragraph-properties fo:line-height="100%" fo:text-align="center" fo:margin-top="6pt" fo:margin-bottom="0pt" fo:keep-with-next="always"/>
  </style:style>
  <style:style style:name="Подпись_20_рисунка" style:display-name="Подпись рисунка" style:family="paragraph">
   <style:paragraph-properties fo:line-height="%4pt" fo:text-align="center" fo:margin-top="6pt" fo:margin-bottom="0pt" fo:keep-together="always"/>
   <style:text-properties fo:font-family="%1" fo:font-size="11pt"/>
  </style:style>
  <style:style style:name="Подпись_20_таблицы" style:display-name="Подпись таблицы" style:family="paragraph">
   <style:paragraph-properties fo:line-height="%4pt" fo:margin-top="10pt" fo:margin-bottom="0pt" fo:keep-with-next="always"/>
   <style:text-properties fo:font-family="%1" fo:font-size="11pt"/>
  </style:style>
  <style:style style:name="Содержимое_20_таблицы" style:display-name="Содержимое таблицы" style:family="paragraph">
   <style:paragraph-properties fo:line-height="%4pt" fo:margin-top="0pt" fo:margin-bottom="0pt"/>
   <style:text-properties fo:font-family="%1" fo:font-size="11pt"/>
  </style:style>
  <style:style style:name="Footer" style:family="paragraph">
   <style:paragraph-properties fo:text-align="center"/>
   <style:text-properties fo:font-family="%1" fo:font-size="%3pt"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="A4">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" style:print-orientation="portrait" fo:margin-top="2cm" fo:margin-bottom="1.2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
   <style:footer-style>
    <style:header-footer-properties fo:min-height="0.8cm" fo:margin-top="0.4cm"/>
   </style:footer-style>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="A4">
   <style:footer>
    <text:p text:style-name="Footer"><text:page-number text:select-page="current">1</text:page-number></text:p>
   </style:footer>
  </style:master-page>
 </office:master-styles>
</office:document-styles>
)";

// The title page's own page, added to the master pages of a note that opens
// with one: the note's A4 page without the footer, so without a number;
// the page after it is a plain one again, counted on from 2.
const QByteArray titleMasterPage =
    R"(  <style:master-page style:name="Титульный_20_лист" style:display-name="Титульный лист" style:page-layout-name="A4" style:next-style-name="Standard"/>
)";

// The named style of a heading of a level, or of a paragraph of a role
// (NoteRole's numbers); a table's cells have theirs.
QString namedStyle(int headingLevel, int role) {
    if (headingLevel > 0) {
        return QStringLiteral("Заголовок_20_%1").arg(headingLevel);
    }
    switch (role) {
    case 1:
    case 2:
        return QStringLiteral("Формула");
    case 3:
        return QStringLiteral("Пояснение_20_формулы");
    case 4:
        return QStringLiteral("Рисунок");
    case 5:
        return QStringLiteral("Подпись_20_рисунка");
    case 6:
        return QStringLiteral("Подпись_20_таблицы");
    case -1:
        return QStringLiteral("Содержимое_20_таблицы");
    default:
        return QStringLiteral("Основной_20_текст");
    }
}

// A role kept on the page of the paragraph after it: a step's name, and a
// formula followed by its explanation.
bool roleKeptWithNext(int role) {
    return role == 2 || role == 7;
}

// A line of the title page, set in its own size and placed down its page
// by the space above it, which the page's look is.
constexpr int titlePageRole = 9;

// Little-endian numbers of the archive; 0 past its end.
template <typename T> T number(const QByteArray& b, qsizetype at) {
    T value = 0;
    if (at >= 0 && at + qsizetype(sizeof value) <= b.size()) {
        std::memcpy(&value, b.constData() + at, sizeof value);
    }
    return qFromLittleEndian(value);
}
quint16 u16(const QByteArray& b, qsizetype at) {
    return number<quint16>(b, at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return number<quint32>(b, at);
}

// The members in order, by their local headers; stored or deflated.
bool readMembers(const QByteArray& zip, QList<Member>& members) {
    qsizetype at = 0;
    while (at + 30 <= zip.size() && u32(zip, at) == 0x04034b50) {
        const quint16 method = u16(zip, at + 8);
        const quint32 packed = u32(zip, at + 18);
        const quint32 size = u32(zip, at + 22);
        const qsizetype nameAt = at + 30;
        const qsizetype dataAt = nameAt + u16(zip, at + 26) + u16(zip, at + 28);
        if ((u16(zip, at + 6) & 0x8) != 0 || dataAt + packed > zip.size()) {
            return false; // sizes after the data, or cut short
        }
        Member m{zip.mid(nameAt, u16(zip, at + 26)), {}};
        if (method == 0) {
            m.data = zip.mid(dataAt, packed);
        } else if (method == Z_DEFLATED) {
            m.data.resize(size);
            z_stream stream{};
            inflateInit2(&stream, -MAX_WBITS); // a ZIP member is raw deflate
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + dataAt));
            stream.avail_in = packed;
            stream.next_out = reinterpret_cast<Bytef*>(m.data.data());
            stream.avail_out = size;
            const int done = inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            if (done != Z_STREAM_END) {
                return false;
            }
        } else {
            return false;
        }
        members.append(m);
        at = dataAt + packed;
    }
    return !members.isEmpty();
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Every member stored as it is, the mimetype first as the format asks.
QByteArray writeMembers(const QList<Member>& members) {
    QByteArray out;
    QByteArray directory;
    for (const Member& m : members) {
        const auto crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(m.data.constData()), m.data.size()));
        const auto offset = static_cast<quint32>(out.size());
        const auto size = static_cast<quint32>(m.data.size());
        const auto nameSize = static_cast<quint16>(m.name.size());
        put32(out, 0x04034b50);
        for (const quint16 v : {quint16(10), quint16(0), quint16(0), quint16(0), quint16(0x21)}) {
            put16(out, v); // version, flags, stored, time, date (1980-01-01)
        }
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, nameSize);
        put16(out, 0);
        out += m.name;
        out += m.data;

        put32(directory, 0x02014b50);
        for (const quint16 v :
             {quint16(20), quint16(10), quint16(0), quint16(0), quint16(0), quint16(0x21)}) {
            put16(directory, v);
        }
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, nameSize);
        for (int i = 0; i < 4; ++i) {
            put16(directory, 0); // extra, comment, disk, internal attributes
        }
        put32(directory, 0);
        put32(directory, offset);
        directory += m.name;
    }
    const auto directoryAt = static_cast<quint32>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<quint16>(members.size()));
    put16(out, static_cast<quint16>(members.size()));
    put32(out, static_cast<quint32>(directory.size()));
    put32(out, directoryAt);
    put16(out, 0);
    return out;
}

// The text styles' properties of content.xml, by the style's name.
QHash<QString, QXmlStreamAttributes> textStyles(const QByteArray& content) {
    const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    QHash<QString, QXmlStreamAttributes> out;
    QXmlStreamReader in(content);
    QString name;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.namespaceUri() == styleNs && in.name() == u"style") {
            name = in.attributes().value(styleNs, QStringLiteral("family")) == u"text"
                       ? in.attributes().value(styleNs, QStringLiteral("name")).toString()
                       : QString();
        } else if (in.isStartElement() && in.name() == u"text-properties" && !name.isEmpty()) {
            out.insert(name, in.attributes());
        }
    }
    return out;
}

// content.xml with its paragraphs kept whole, its headings made headings,
// every paragraph in its named style and the look left to that style: Qt
// spells out every piece's face and size, which would outweigh the style a
// student changes; a piece set above or below the line keeps only that.
// Empty where it does not read as XML.
QByteArray withParagraphsKept(const QByteArray& content, const QHash<int, int>& headingLevels,
                              const QHash<int, int>& roles) {
    const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    const QString foNs =
        QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    // Qt names the style of a block's paragraph "p" and its format's index.
    const auto indexOf = [](QStringView styleName) {
        return styleName.startsWith(u'p') ? styleName.mid(1).toInt() : -1;
    };
    const auto levelOf = [&](QStringView styleName) {
        return headingLevels.value(indexOf(styleName), 0);
    };
    const auto roleOf = [&](QStringView styleName) { return roles.value(indexOf(styleName), -1); };
    const QHash<QString, QXmlStreamAttributes> pieces = textStyles(content);
    const auto position = [&pieces, &styleNs](const QString& style) {
        return pieces.value(style).value(styleNs, QStringLiteral("text-position")).toString();
    };
    const auto bold = [&pieces, &foNs](const QString& style) {
        return pieces.value(style).value(foNs, QStringLiteral("font-weight")) == u"bold";
    };
    QXmlStreamReader in(content);
    QByteArray out;
    QXmlStreamWriter write(&out);
    int styleLevel = 0; // of the paragraph style being copied, 0 for no heading
    int styleRole = -1; // and its role, -1 for a table's cell
    bool paragraphStyle = false;
    const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    // Every table's first row is its heading, repeated on each page it reaches.
    bool firstRowNext = false;
    bool inHeading = false;
    bool onTitlePage = false; // in a paragraph of the title page
    QList<bool> spans;        // of each span open, whether it was written
    QString pendingName;      // the text style being copied
    QString pendingPosition;  // and its place above or below the line
    bool pendingBold = false; // or its weight, bold only in the sans face
    while (!in.atEnd()) {
        in.readNext();
        if (in.namespaceUri() == tableNs && in.isStartElement() && in.name() == u"table") {
            firstRowNext = true;
        } else if (in.namespaceUri() == tableNs && in.isStartElement() && in.name() == u"table-row"
                   && firstRowNext) {
            write.writeStartElement(tableNs, QStringLiteral("table-header-rows"));
            firstRowNext = false;
            inHeading = true;
        } else if (in.namespaceUri() == tableNs && in.isEndElement() && in.name() == u"table-row"
                   && inHeading) {
            write.writeCurrentToken(in);
            write.writeEndElement();
            inHeading = false;
            continue;
        }
        if (in.isStartElement() && in.namespaceUri() == textNs && in.name() == u"p") {
            const QXmlStreamAttributes attributes = in.attributes();
            onTitlePage =
                roleOf(attributes.value(textNs, QStringLiteral("style-name"))) == titlePageRole;
            const int level = levelOf(attributes.value(textNs, QStringLiteral("style-name")));
            if (level > 0) {
                write.writeStartElement(textNs, QStringLiteral("h"));
                write.writeAttributes(attributes);
                write.writeAttribute(textNs, QStringLiteral("outline-level"),
                                     QString::number(level));
                continue;
            }
        } else if (in.isStartElement() && in.namespaceUri() == textNs && in.name() == u"span") {
            const QString style =
                in.attributes().value(textNs, QStringLiteral("style-name")).toString();
            const bool kept = !position(style).isEmpty() || bold(style) || onTitlePage;
            spans.append(kept);
            if (kept) {
                write.writeStartElement(textNs, QStringLiteral("span"));
                write.writeAttribute(textNs, QStringLiteral("style-name"),
                                     onTitlePage ? style : style + u'_');
            }
            continue;
        } else if (in.isEndElement() && in.namespaceUri() == textNs && in.name() == u"span") {
            if (!spans.isEmpty() && spans.takeLast()) {
                write.writeEndElement();
            }
            continue;
        } else if (in.isEndElement() && in.namespaceUri() == styleNs && in.name() == u"style") {
            write.writeCurrentToken(in);
            // After each text style that sets its piece above or below the
            // line, its copy with that alone (named with a "_" after it).
            if (!pendingPosition.isEmpty() || pendingBold) {
                write.writeStartElement(styleNs, QStringLiteral("style"));
                write.writeAttribute(styleNs, QStringLiteral("name"), pendingName + u'_');
                write.writeAttribute(styleNs, QStringLiteral("family"), QStringLiteral("text"));
                write.writeEmptyElement(styleNs, QStringLiteral("text-properties"));
                if (!pendingPosition.isEmpty()) {
                    write.writeAttribute(styleNs, QStringLiteral("text-position"), pendingPosition);
                }
                if (pendingBold) {
                    const QXmlStreamAttributes a = pieces.value(pendingName);
                    write.writeAttribute(foNs, QStringLiteral("font-weight"),
                                         QStringLiteral("bold"));
                    write.writeAttribute(foNs, QStringLiteral("font-family"),
                                         a.value(foNs, QStringLiteral("font-family")).toString());
                }
                write.writeEndElement();
                pendingPosition.clear();
                pendingBold = false;
            }
            continue;
        } else if (in.isStartElement() && in.namespaceUri() == styleNs) {
            if (in.name() == u"style") {
                const QXmlStreamAttributes a = in.attributes();
                const QString name = a.value(styleNs, QStringLiteral("name")).toString();
                paragraphStyle = a.value(styleNs, QStringLiteral("family")) == u"paragraph";
                styleLevel = levelOf(name);
                styleRole = roleOf(name);
                pendingPosition.clear();
                pendingBold = false;
                if (a.value(styleNs, QStringLiteral("family")) == u"text") {
                    pendingName = name;
                    pendingPosition = position(name);
                    pendingBold = bold(name);
                }
                if (paragraphStyle) {
                    write.writeCurrentToken(in);
                    write.writeAttribute(styleNs, QStringLiteral("parent-style-name"),
                                         namedStyle(styleLevel, styleRole));
                    continue;
                }
            } else if (in.name() == u"table-column-properties") {
                // Qt writes a column's share as a width in per cent, which
                // no word processor reads; the format's word for it is a
                // relative width.
                write.writeStartElement(styleNs, QStringLiteral("table-column-properties"));
                for (const QXmlStreamAttribute& a : in.attributes()) {
                    if (a.namespaceUri() == styleNs && a.name() == u"column-width"
                        && a.value().endsWith(u'%')) {
                        write.writeAttribute(styleNs, QStringLiteral("rel-column-width"),
                                             a.value().chopped(1).toString() + u'*');
                    } else {
                        write.writeAttribute(a);
                    }
                }
                continue;
            } else if (in.name() == u"table-cell-properties") {
                // A printed table's single black rule, not Qt's grey relief.
                write.writeStartElement(styleNs, QStringLiteral("table-cell-properties"));
                for (const QXmlStreamAttribute& a : in.attributes()) {
                    if (a.namespaceUri() == foNs && a.name() == u"border") {
                        write.writeAttribute(foNs, QStringLiteral("border"),
                                             QStringLiteral("0.5pt solid #000000"));
                    } else {
                        write.writeAttribute(a);
                    }
                }
                continue;
            } else if (in.name() == u"paragraph-properties") {
                write.writeStartElement(styleNs, QStringLiteral("paragraph-properties"));
                for (const QXmlStreamAttribute& a : in.attributes()) {
                    // The spacing is the named style's, but in a table's
                    // cells; a paragraph keeps its own alignment.
                    const bool styled =
                        a.namespaceUri() == foNs && styleRole >= 0 && styleRole != titlePageRole
                        && (a.name().startsWith(u"margin") || a.name() == u"text-indent");
                    if (!styled) {
                        write.writeAttribute(a);
                    }
                }
                write.writeAttribute(foNs, QStringLiteral("keep-together"),
                                     QStringLiteral("always"));
                if (styleLevel > 0 || roleKeptWithNext(styleRole)) {
                    write.writeAttribute(foNs, QStringLiteral("keep-with-next"),
                                         QStringLiteral("always"));
                }
                // Qt's tab stops are the named style's too.
                if (styleRole >= 0) {
                    in.skipCurrentElement();
                    write.writeEndElement();
                }
                continue;
            }
        }
        if (in.isCharacters() && !in.isWhitespace()) {
            write.writeCharacters(in.text()
                                      .toString()
                                      .replace(QChar(noBreakSpaceStandIn), QChar(0x00A0))
                                      .replace(QChar(thinNoBreakSpaceStandIn), QChar(0x202F)));
            continue;
        }
        write.writeCurrentToken(in); // the end of a heading's element ends the heading
    }
    return in.hasError() ? QByteArray() : out;
}

// The style name of the first paragraph of content.xml's text; empty for
// none or one without a style.
QString firstParagraphStyle(const QByteArray& content) {
    const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    QXmlStreamReader in(content);
    bool inText = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.namespaceUri() == officeNs && in.name() == u"text") {
            inText = true;
        } else if (inText && in.isStartElement() && in.namespaceUri() == textNs
                   && (in.name() == u"p" || in.name() == u"h")) {
            return in.attributes().value(textNs, QStringLiteral("style-name")).toString();
        }
    }
    return {};
}

// content.xml with its first paragraph starting on the title page's own
// page. The paragraph's automatic style may be other paragraphs' too, so
// it takes a copy of it that names the page. Empty where it does not read
// as XML.
QByteArray withTitlePageFirst(const QByteArray& content) {
    const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString original = firstParagraphStyle(content);
    const QString copy =
        (original.isEmpty() ? QStringLiteral("p") : original) + QStringLiteral("_title");
    // The original's elements below its own, as read: a style holds no text.
    struct Element {
        bool start;
        QString namespaceUri;
        QString name;
        QXmlStreamAttributes attributes;
    };
    QXmlStreamAttributes own; // the original's, but its name
    QList<Element> inside;
    int depth = 0; // inside the original, below its own element; 0 outside
    bool copied = false;
    bool inText = false;
    bool renamed = false;
    bool rooted = false;
    QXmlStreamReader in(content);
    QByteArray out;
    QXmlStreamWriter write(&out);
    const auto writeCopy = [&] {
        write.writeStartElement(styleNs, QStringLiteral("style"));
        write.writeAttribute(styleNs, QStringLiteral("name"), copy);
        if (own.isEmpty()) {
            write.writeAttribute(styleNs, QStringLiteral("family"), QStringLiteral("paragraph"));
        }
        write.writeAttributes(own);
        write.writeAttribute(styleNs, QStringLiteral("master-page-name"),
                             QStringLiteral("Титульный_20_лист"));
        for (const Element& e : inside) {
            if (e.start) {
                write.writeStartElement(e.namespaceUri, e.name);
                write.writeAttributes(e.attributes);
            } else {
                write.writeEndElement();
            }
        }
        write.writeEndElement();
        copied = true;
    };
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && !rooted) {
            // Each namespace once, by the last prefix given for it: written
            // as read, the writer would declare its own prefix for the
            // document's element once more beside the one already there.
            const QXmlStreamNamespaceDeclarations declared = in.namespaceDeclarations();
            QSet<QStringView> seen;
            for (qsizetype i = declared.size(); i-- > 0;) {
                const QXmlStreamNamespaceDeclaration& d = declared[i];
                if (!seen.contains(d.namespaceUri())) {
                    seen.insert(d.namespaceUri());
                    write.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
                }
            }
            write.writeStartElement(in.namespaceUri().toString(), in.name().toString());
            write.writeAttributes(in.attributes());
            rooted = true;
            continue;
        }
        if (in.isStartElement() && in.namespaceUri() == styleNs && in.name() == u"style"
            && depth == 0 && !original.isEmpty()
            && in.attributes().value(styleNs, QStringLiteral("name")) == original
            && in.attributes().value(styleNs, QStringLiteral("family")) == u"paragraph") {
            write.writeCurrentToken(in);
            for (const QXmlStreamAttribute& a : in.attributes()) {
                if (!(a.namespaceUri() == styleNs && a.name() == u"name")) {
                    own.append(a);
                }
            }
            depth = 1;
            continue;
        }
        if (depth > 0 && (in.isStartElement() || in.isEndElement())) {
            write.writeCurrentToken(in);
            depth += in.isStartElement() ? 1 : -1;
            if (depth == 0) {
                writeCopy();
            } else {
                inside.append({in.isStartElement(), in.namespaceUri().toString(),
                               in.name().toString(), in.attributes()});
            }
            continue;
        }
        if (in.isEndElement() && in.namespaceUri() == officeNs && in.name() == u"automatic-styles"
            && !copied) {
            writeCopy(); // a paragraph without a style of its own
        } else if (in.isStartElement() && in.namespaceUri() == officeNs && in.name() == u"text") {
            inText = true;
        } else if (inText && !renamed && in.isStartElement() && in.namespaceUri() == textNs
                   && (in.name() == u"p" || in.name() == u"h")) {
            write.writeStartElement(in.namespaceUri().toString(), in.name().toString());
            for (const QXmlStreamAttribute& a : in.attributes()) {
                if (!(a.namespaceUri() == textNs && a.name() == u"style-name")) {
                    write.writeAttribute(a);
                }
            }
            write.writeAttribute(textNs, QStringLiteral("style-name"), copy);
            renamed = true;
            continue;
        }
        write.writeCurrentToken(in);
    }
    return in.hasError() || !copied || !renamed ? QByteArray() : out;
}

} // namespace

QByteArray withNumberedA4Pages(const QByteArray& odt, const QFont& numberFont,
                               const QHash<int, int>& headingLevels, const QHash<int, int>& roles,
                               const QFont& textFont, const QFont& headingFont,
                               const std::array<double, 4>& lineHeights, bool titlePage) {
    QList<Member> members;
    if (!readMembers(odt, members) || members.front().name != "mimetype") {
        return {};
    }
    bool manifest = false;
    for (Member& m : members) {
        if (m.name == "styles.xml") {
            return {}; // someone else's styles: not ours to replace
        }
        if (m.name == "content.xml") {
            m.data = withParagraphsKept(m.data, headingLevels, roles);
            if (titlePage && !m.data.isEmpty()) {
                m.data = withTitlePageFirst(m.data);
            }
            if (m.data.isEmpty()) {
                return {};
            }
        }
        if (m.name == "META-INF/manifest.xml") {
            const qsizetype end = m.data.lastIndexOf("</manifest:manifest>");
            if (end < 0) {
                return {};
            }
            m.data.insert(end, " <manifest:file-entry manifest:media-type=\"text/xml\" "
                               "manifest:full-path=\"styles.xml\"/>\n");
            manifest = true;
        }
    }
    if (!manifest) {
        return {};
    }
    QString styles =
        QString::fromUtf8(pageStyles)
            .arg(textFont.family().toHtmlEscaped(), headingFont.family().toHtmlEscaped())
            .arg(numberFont.pointSizeF())
            .arg(lineHeights[0])
            .arg(lineHeights[1])
            .arg(lineHeights[2])
            .arg(lineHeights[3]);
    if (titlePage) {
        styles.insert(styles.indexOf(QStringLiteral(" </office:master-styles>")),
                      QString::fromUtf8(titleMasterPage));
    }
    members.append({"styles.xml", styles.toUtf8()});
    return writeMembers(members);
}

} // namespace rudder::ui
