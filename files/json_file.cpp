/*
 * Turns a JSON file's raw bytes into a document its callers can rely on, and reports the first
 * fault found as an exception whose reason is ready to show. A reader passes its bytes through
 * checkedJson, then its root object through checkFormat, then takes members with jsonMember or
 * namedMember. Parsing comes before the scan for repeated keys, which depends on valid JSON.
 * Writers emit the two header members through writeFormat, which shares its version constant with
 * checkFormat.
 */
#include "files/json_file.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonParseError>
#include <QSet>
#include <QStringDecoder>
#include <string>
#include <vector>

namespace rudder::files {

namespace {

// Both written and demanded: raising it alone makes checkFormat refuse the files of version 1 as
// having a wrong number.
constexpr int formatVersion = 1;

// A JSON string token as the text it stands for.
QString decodedString(QByteArrayView token) {
    if (!token.contains('\\')) {
        return QString::fromUtf8(token.sliced(1, token.size() - 2));
    }
    const QByteArray array = "[" + token.toByteArray() + "]";
    return QJsonDocument::fromJson(array).array().at(0).toString();
}

// Qt's reader keeps one of two equal keys and drops the other without a
// word; another reader may keep the other one, and the file would mean two
// things. The bytes are valid JSON here, so a plain scan finds the keys.
void refuseRepeatedKeys(QByteArrayView bytes) {
    struct Level {
        bool object;
        QString path; // the keys that lead here, joined by points
        QSet<QString> keys;
        // Set by an opening brace or a comma within an object, cleared once the key is read;
        // strings met while it is false are values.
        bool keyNext;
    };
    std::vector<Level> levels;
    QString lastKey;
    const auto joined = [](const QString& path, const QString& key) {
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '{' || c == '[') {
            QString path;
            if (!levels.empty()) {
                // An array hands its own path down without an index: for {"sets":[{"a":1,"a":2}]}
                // the refusal names «sets.a».
                path =
                    levels.back().object ? joined(levels.back().path, lastKey) : levels.back().path;
            }
            levels.push_back({c == '{', path, {}, c == '{'});
        } else if (c == '}' || c == ']') {
            // No check for an empty stack: valid JSON closes just what it opened.
            levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().keyNext = true;
        } else if (c == '"') {
            const qsizetype start = i;
            // Skips the byte after a backslash, so an escaped quote does not end the string, and
            // braces or commas inside text never reach the branches above. Only valid JSON
            // guarantees the closing quote that stops this loop.
            for (++i; bytes[i] != '"'; ++i) {
                i += bytes[i] == '\\' ? 1 : 0;
            }
            if (levels.empty() || !levels.back().keyNext) {
                continue; // a value
            }
            Level& level = levels.back();
            level.keyNext = false;
            lastKey = decodedString(bytes.sliced(start, i - start + 1));
            if (level.keys.contains(lastKey)) {
                refuse(QStringLiteral("ключ %1 повторяется в строке %2")
                           .arg(quoted(joined(level.path, lastKey)))
                           .arg(bytes.first(start).count('\n') + 1));
            }
            level.keys.insert(lastKey);
        }
    }
}

} // namespace

QString quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

QString quotedFileName(const QString& path) {
    return quoted(QDir::toNativeSeparators(path));
}

void refuse(const QString& reason) {
    throw Failure(reason);
}

// As jsonMember, the refusal naming the member as the user knows it:
// "поля «Скорость судна»", "«Класс судна»".
QJsonValue namedMember(const QJsonObject& object, const QString& key, const QString& name,
                       QJsonValue::Type type, const char* typeWords) {
    // A missing member passes as Undefined, so the caller decides whether it is required; an
    // explicit null is refused as a wrong type.
    QJsonValue value = object.value(key);
    if (!value.isUndefined() && value.type() != type) {
        refuse(
            QStringLiteral("значение %1 должно быть %2").arg(name, QString::fromUtf8(typeWords)));
    }
    return value;
}

QJsonValue jsonMember(const QJsonObject& object, const QString& key, QJsonValue::Type type,
                      const char* typeWords) {
    return namedMember(object, key, quoted(key), type, typeWords);
}

QString notTheProgramsFile(const char* whatItIs) {
    return QStringLiteral("это не %1 программы «Расчет рулей»").arg(QString::fromUtf8(whatItIs));
}

void checkFormat(const QJsonObject& root, const char* format, const char* whatItIs) {
    const QJsonValue value =
        jsonMember(root, QLatin1String(formatKey), QJsonValue::String, "строкой");
    // A missing member reads as an empty string and is refused here too.
    if (value.toString() != QLatin1String(format)) {
        refuse(QStringLiteral("%1 (значение «format» должно быть «%2»)")
                   .arg(notTheProgramsFile(whatItIs), QLatin1String(format)));
    }
    const QJsonValue version =
        jsonMember(root, QLatin1String(versionKey), QJsonValue::Double, "числом");
    if (version.isUndefined()) {
        refuse(QStringLiteral("нет номера версии формата («version»)"));
    }
    const double number = version.toDouble();
    if (number > formatVersion) {
        // Must stay distinct from a plain Failure: the history reader sets a damaged list aside
        // but leaves a newer one in place.
        throw NewerFormat(QStringLiteral("версия формата %1 новее, чем понимает программа (%2)")
                              .arg(number)
                              .arg(formatVersion));
    }
    // Only numbers below the current version get here, such as 0; 1.5 already counted as newer.
    if (number != formatVersion) {
        refuse(QStringLiteral("неверный номер версии формата: %1").arg(number));
    }
}

void writeFormat(JsonWriter& json, const char* format) {
    json.key(formatKey);
    json.string(format);
    json.key(versionKey);
    json.number(std::to_string(formatVersion));
}

QString sizeWords(qint64 bytes) {
    constexpr qint64 mebibyte = qint64{1} << 20;
    if (bytes % mebibyte == 0) {
        return QStringLiteral("%1 МиБ").arg(bytes / mebibyte);
    }
    return QStringLiteral("%1 байт").arg(bytes);
}

QJsonDocument checkedJson(QByteArrayView bytes, qint64 largest) {
    // Callers may read one byte past the limit, which is enough to be refused here before any
    // parsing.
    if (bytes.size() > largest) {
        refuse(QStringLiteral("файл больше %1").arg(sizeWords(largest)));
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
    QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        const qsizetype line =
            bytes.first(qMin<qsizetype>(error.offset, bytes.size())).count('\n') + 1;
        refuse(QStringLiteral("ошибка в записи JSON в строке %1").arg(line));
    }
    refuseRepeatedKeys(bytes);
    return document;
}

} // namespace rudder::files
