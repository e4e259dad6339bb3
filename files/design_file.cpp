#include "design_file.h"

#include "json_text.h"
#include "number_text.h"
#include "qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>
#include <string_view>
#include <utility>

namespace rudder::files {

namespace {

constexpr char formatName[] = "rudder-loads design";
constexpr int formatVersion = 1;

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

// A choice given by its word; as the window starts where it is not given.
template <typename T, std::size_t N>
T readChoice(const QJsonObject& root, const Choice<T, N>& choice) {
    const QString key = qtText(choice.key);
    const QJsonValue value = member(root, key, QJsonValue::String, "строкой");
    if (value.isUndefined()) {
        return choice.start;
    }
    if (const std::optional<T> chosen = choiceFromWord(choice, value.toString().toStdString())) {
        return *chosen;
    }
    refuse(
        QStringLiteral("значение %1 должно быть %2").arg(quoted(key), qtText(fileWords(choice))));
}

void readInputs(const QJsonObject& root, Design& design, char decimalSeparator) {
    const QJsonObject inputs =
        member(root, QStringLiteral("inputs"), QJsonValue::Object, "объектом").toObject();
    for (const Field f : recordOrder) {
        const QString key = qtText(fieldKey(f));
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

void appendString(QByteArray& out, std::string_view text) {
    std::string json;
    appendJsonString(json, text);
    out += QByteArrayView(json.data(), static_cast<qsizetype>(json.size()));
}

void appendMember(QByteArray& out, const char* indent, std::string_view key) {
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

QString writeFailure(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return QStringLiteral("это папка, а не файл");
    }
    const QFileInfo folder(info.absolutePath());
    const QString folderName = fileName(folder.filePath());
    if (!folder.exists()) {
        return QStringLiteral("папки %1 нет").arg(folderName);
    }
    if (!folder.isDir()) {
        return QStringLiteral("%1 не папка").arg(folderName);
    }
    if (!folder.isWritable()) {
        return QStringLiteral("нет права на запись в папку %1").arg(folderName);
    }
    return QStringLiteral("не удалось создать файл");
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
    design.placement = readChoice(root, placementChoice);
    design.shipClass = readChoice(root, shipClassChoice);
    const QJsonValue above =
        member(root, qtText(aboveWaterChoice.key), QJsonValue::Bool, "логическим: true или false");
    design.aboveWater = above.toBool(aboveWaterChoice.start);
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
        appendMember(out, "    ", fieldKey(f));
        // A text from elsewhere than a field (a table) may hold bytes that
        // are no UTF-8; the JSON writer puts replacement characters in their
        // place, so that the file stays readable.
        appendString(out, withDecimalSeparator(design.text(f), decimalSeparator, '.'));
        out += i + 1 < recordOrder.size() ? ",\n" : "\n";
    }
    out += "  },\n";
    appendMember(out, "  ", placementChoice.key);
    appendString(out, choiceWord(placementChoice, design.placement));
    out += ",\n";
    appendMember(out, "  ", shipClassChoice.key);
    appendString(out, choiceWord(shipClassChoice, design.shipClass));
    out += ",\n";
    appendMember(out, "  ", aboveWaterChoice.key);
    const std::string_view above = choiceWord(aboveWaterChoice, design.aboveWater);
    out += QByteArrayView(above.data(), static_cast<qsizetype>(above.size()));
    out += '\n';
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
    const QByteArray bytes = designBytes(design, decimalSeparator);
    QSaveFile file(path);
    QString failure;
    // Unbuffered: a buffered save file takes a short write (a full disk) for
    // success and puts the cut file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        failure = writeFailure(path);
    } else if (file.write(bytes) != bytes.size()) {
        failure = QStringLiteral("файл записан не целиком (возможно, диск заполнен)");
    } else if (!file.commit()) {
        failure = QStringLiteral("не удалось заменить прежний файл новым");
    }
    if (failure.isEmpty()) {
        return;
    }
    file.cancelWriting();
    QString message =
        QStringLiteral("Не удалось сохранить проект в файл %1: %2.").arg(fileName(path), failure);
    if (QFileInfo(path).isFile()) {
        message += QStringLiteral(" Прежний файл не изменён.");
    }
    throw DesignFileError(message);
}

} // namespace rudder::files
