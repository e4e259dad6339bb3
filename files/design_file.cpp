#include "design_file.h"

#include "file_names.h"
#include "number_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringDecoder>
#include <array>
#include <string_view>
#include <utility>

namespace rudder::files {

namespace {

constexpr char formatName[] = "rudder-loads design";
constexpr int formatVersion = 1;

constexpr std::array<std::pair<RudderPlacement, const char*>, 2> placementNames = {{
    {RudderPlacement::Side, "side"},
    {RudderPlacement::CentrePlane, "centre-plane"},
}};
constexpr std::array<std::pair<ShipClass, const char*>, 4> classNames = {{
    {ShipClass::O, "O"},
    {ShipClass::M, "M"},
    {ShipClass::P, "P"},
    {ShipClass::L, "L"},
}};

template <typename Enum, std::size_t n>
const char* nameOf(Enum value, const std::array<std::pair<Enum, const char*>, n>& names) {
    for (const auto& [v, name] : names) {
        if (v == value) {
            return name;
        }
    }
    return names.front().second;
}

QString quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

QString fileName(const QString& path) {
    return quoted(QDir::toNativeSeparators(path));
}

[[noreturn]] void refuse(const QString& reason) {
    throw DesignFormatError(reason);
}

[[noreturn]] void wrongType(const QString& key, const char* expected) {
    refuse(
        QStringLiteral("значение %1 должно быть %2").arg(quoted(key), QString::fromUtf8(expected)));
}

// The member if present; a member of another JSON type is refused.
QJsonValue member(const QJsonObject& object, const QString& key, QJsonValue::Type type,
                  const char* typeWords) {
    QJsonValue value = object.value(key);
    if (!value.isUndefined() && value.type() != type) {
        wrongType(key, typeWords);
    }
    return value;
}

void checkFormat(const QJsonObject& root) {
    const QJsonValue format = member(root, QStringLiteral("format"), QJsonValue::String, "строкой");
    if (format.toString() != QLatin1String(formatName)) {
        refuse(QStringLiteral("это не проект программы «Расчет рулей» (значение «format» "
                              "должно быть «%1»)")
                   .arg(QLatin1String(formatName)));
    }
    const QJsonValue version =
        member(root, QStringLiteral("version"), QJsonValue::Double, "числом");
    if (version.isUndefined()) {
        refuse(QStringLiteral("нет номера версии формата («version»)"));
    }
    const double number = version.toDouble();
    if (number > formatVersion) {
        refuse(QStringLiteral("версия формата %1 новее, чем понимает программа (%2)")
                   .arg(number)
                   .arg(formatVersion));
    }
    if (number != formatVersion) {
        refuse(QStringLiteral("неверный номер версии формата: %1").arg(number));
    }
}

template <typename Enum, std::size_t n>
Enum readChoice(const QJsonObject& root, const QString& key, Enum otherwise,
                const std::array<std::pair<Enum, const char*>, n>& names, const char* allowed) {
    const QJsonValue value = member(root, key, QJsonValue::String, "строкой");
    if (value.isUndefined()) {
        return otherwise; // as the window starts
    }
    for (const auto& [v, name] : names) {
        if (value.toString() == QLatin1String(name)) {
            return v;
        }
    }
    refuse(
        QStringLiteral("значение %1 должно быть %2").arg(quoted(key), QString::fromUtf8(allowed)));
}

void readInputs(const QJsonObject& root, Design& design, char decimalSeparator) {
    const QJsonObject inputs =
        member(root, QStringLiteral("inputs"), QJsonValue::Object, "объектом").toObject();
    for (const Field f : recordOrder) {
        const QString key = QString::fromUtf8(fieldKey(f).data(), qsizetype(fieldKey(f).size()));
        const QJsonValue value = inputs.value(key);
        if (value.isUndefined()) {
            continue; // an empty field
        }
        const QString where = QStringLiteral("inputs.") + key;
        if (!value.isString()) {
            wrongType(where, "строкой");
        }
        const QString text = value.toString();
        if (text.size() > maxFieldTextLength) {
            refuse(QStringLiteral("текст %1 длиннее %2 знаков")
                       .arg(quoted(where))
                       .arg(maxFieldTextLength));
        }
        design.text(f) = withDecimalSeparator(text.toStdString(), '.', decimalSeparator);
    }
}

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as UTF-8. U+FEFF is escaped too: written as it is at the start of a
// string, Qt's reader would take it for a byte order mark and drop it.
void appendString(QByteArray& out, const std::string& text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.compare(i, byteOrderMark.size(), byteOrderMark) == 0) {
            out += "\\ufeff";
            i += byteOrderMark.size() - 1;
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out +=
                    QByteArray("\\u00")
                    + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendMember(QByteArray& out, const char* indent, const char* key) {
    out += indent;
    appendString(out, key);
    out += ": ";
}

QString readFailure(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("такого файла нет");
    }
    if (info.isDir()) {
        return QStringLiteral("это папка, а не файл");
    }
    if (!info.isFile()) {
        return QStringLiteral("это не обычный файл");
    }
    return QStringLiteral("нет права на чтение файла");
}

} // namespace

DesignFormatError::DesignFormatError(const QString& reason)
    : std::runtime_error(reason.toStdString()), reason_(reason) {}

DesignFileError::DesignFileError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

Design parseDesign(QByteArrayView bytes, char decimalSeparator) {
    if (bytes.size() > maxDesignFileSize) {
        refuse(QStringLiteral("файл больше 1 МиБ"));
    }
    // An editor's byte order mark is no fault.
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF"))) {
        bytes = bytes.sliced(3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is taken.
    [[maybe_unused]] const QString text = utf8(bytes);
    if (utf8.hasError()) {
        refuse(QStringLiteral("текст файла не в кодировке UTF-8"));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        const qsizetype line =
            bytes.first(qMin<qsizetype>(error.offset, bytes.size())).count('\n') + 1;
        refuse(QStringLiteral("ошибка в записи JSON в строке %1").arg(line));
    }
    if (!document.isObject()) {
        refuse(QStringLiteral("в файле не объект JSON"));
    }
    const QJsonObject root = document.object();
    checkFormat(root);

    Design design;
    readInputs(root, design, decimalSeparator);
    design.placement = readChoice(root, QStringLiteral("placement"), RudderPlacement::Side,
                                  placementNames, "«side» или «centre-plane»");
    design.shipClass = readChoice(root, QStringLiteral("shipClass"), ShipClass::O, classNames,
                                  "одной из латинских букв «O», «M», «P», «L»");
    const QJsonValue above =
        member(root, QStringLiteral("aboveWater"), QJsonValue::Bool, "логическим: true или false");
    design.aboveWater = above.toBool(false);
    return design;
}

QByteArray designBytes(const Design& design, char decimalSeparator) {
    QByteArray out = "{\n";
    appendMember(out, "  ", "format");
    appendString(out, formatName);
    out += ",\n";
    appendMember(out, "  ", "version");
    out += QByteArray::number(formatVersion) + ",\n";
    appendMember(out, "  ", "inputs");
    out += "{\n";
    for (std::size_t i = 0; i < recordOrder.size(); ++i) {
        const Field f = recordOrder[i];
        appendMember(out, "    ", std::string(fieldKey(f)).c_str());
        // A text from elsewhere than a field (a table) may hold bytes that
        // are no UTF-8; they are written as replacement characters, so that
        // the file stays readable.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                      | QStringDecoder::Flag::ConvertInitialBom);
        const std::string text = QString(utf8(QByteArrayView(design.text(f)))).toStdString();
        appendString(out, withDecimalSeparator(text, decimalSeparator, '.'));
        out += i + 1 < recordOrder.size() ? ",\n" : "\n";
    }
    out += "  },\n";
    appendMember(out, "  ", "placement");
    appendString(out, nameOf(design.placement, placementNames));
    out += ",\n";
    appendMember(out, "  ", "shipClass");
    appendString(out, nameOf(design.shipClass, classNames));
    out += ",\n";
    appendMember(out, "  ", "aboveWater");
    out += design.aboveWater ? "true\n" : "false\n";
    out += "}\n";
    return out;
}

Design readDesign(const QString& path, char decimalSeparator) {
    const QString failed = QStringLiteral("Не удалось открыть проект %1: %2.");
    QFile file(path);
    // Only a regular file: a pipe or a device could block or never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw DesignFileError(failed.arg(fileName(path), readFailure(path)));
    }
    const QByteArray bytes = file.read(maxDesignFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        throw DesignFileError(failed.arg(fileName(path), QStringLiteral("ошибка чтения")));
    }
    try {
        return parseDesign(bytes, decimalSeparator);
    } catch (const DesignFormatError& error) {
        throw DesignFileError(failed.arg(fileName(path), error.reason()));
    }
}

void writeDesign(const QString& path, const Design& design, char decimalSeparator) {
    try {
        writeWholeFile(path, designBytes(design, decimalSeparator));
    } catch (const WholeFileError& error) {
        QString message = QStringLiteral("Не удалось сохранить проект в файл %1: %2.")
                              .arg(fileName(path), reasonText(error));
        if (QFileInfo(path).isFile()) {
            message += QStringLiteral(" Прежний файл не изменён.");
        }
        throw DesignFileError(message);
    }
}

} // namespace rudder::files
