#include "ui/note/odf_package.h"

#include <QList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace rudder::ui {

namespace {

struct Member {
    QByteArray name;
    QByteArray data;
};

// %1 and %2: the page number's face and size.
const QByteArray pageStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2">
 <office:styles>
  <style:style style:name="Footer" style:family="paragraph">
   <style:paragraph-properties fo:text-align="center"/>
   <style:text-properties fo:font-family="%1" fo:font-size="%2pt"/>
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

// content.xml with its paragraphs kept whole and its headings made headings;
// empty where it does not read as XML.
QByteArray withParagraphsKept(const QByteArray& content, const QHash<int, int>& headingLevels) {
    const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    const QString foNs =
        QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    // Qt names the style of a block's paragraph "p" and its format's index.
    const auto levelOf = [&headingLevels](QStringView styleName) {
        return styleName.startsWith(u'p') ? headingLevels.value(styleName.mid(1).toInt(), 0) : 0;
    };
    QXmlStreamReader in(content);
    QByteArray out;
    QXmlStreamWriter write(&out);
    int styleLevel = 0; // of the paragraph style being copied, 0 for no heading
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.namespaceUri() == textNs && in.name() == u"p") {
            const QXmlStreamAttributes attributes = in.attributes();
            const int level = levelOf(attributes.value(textNs, QStringLiteral("style-name")));
            if (level > 0) {
                write.writeStartElement(textNs, QStringLiteral("h"));
                write.writeAttributes(attributes);
                write.writeAttribute(textNs, QStringLiteral("outline-level"),
                                     QString::number(level));
                continue;
            }
        } else if (in.isStartElement() && in.namespaceUri() == styleNs) {
            if (in.name() == u"style") {
                styleLevel = levelOf(in.attributes().value(styleNs, QStringLiteral("name")));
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
            } else if (in.name() == u"paragraph-properties") {
                write.writeCurrentToken(in);
                write.writeAttribute(foNs, QStringLiteral("keep-together"),
                                     QStringLiteral("always"));
                if (styleLevel > 0) {
                    write.writeAttribute(foNs, QStringLiteral("keep-with-next"),
                                         QStringLiteral("always"));
                }
                continue;
            }
        }
        write.writeCurrentToken(in); // the end of a heading's element ends the heading
    }
    return in.hasError() ? QByteArray() : out;
}

} // namespace

QByteArray withNumberedA4Pages(const QByteArray& odt, const QFont& numberFont,
                               const QHash<int, int>& headingLevels) {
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
            m.data = withParagraphsKept(m.data, headingLevels);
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
    const QString styles = QString::fromUtf8(pageStyles)
                               .arg(numberFont.family().toHtmlEscaped())
                               .arg(numberFont.pointSizeF());
    members.append({"styles.xml", styles.toUtf8()});
    return writeMembers(members);
}

} // namespace rudder::ui
