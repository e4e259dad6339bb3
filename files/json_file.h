#pragma once

// The program's own JSON files, design files and the list of last inputs,
// read alike: the bytes checked before anything is taken from them, the
// format and version they name, and each member's type, with a refusal in
// the user's words for whatever is wrong.

#include "core/json_writer.h"
#include "files/failure.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace rudder::files {

// What a reader throws for a file of a later version of its format: such a
// file is left exactly as it is, never set aside or written over.
class NewerFormat : public Failure {
public:
    using Failure::Failure;
};

// «text», as the messages quote a name.
QString quoted(const QString& text);
// «/home/user/a.rudder», with the system's separators.
QString quotedFileName(const QString& path);

// Throws Failure for the reason.
[[noreturn]] void refuse(const QString& reason);
// The member if present; one of another JSON type is refused ("значение
// «key» должно быть " + typeWords).
QJsonValue jsonMember(const QJsonObject& object, const QString& key, QJsonValue::Type type,
                      const char* typeWords);
// As jsonMember, the refusal naming the member as the user knows it:
// "поля «Скорость судна»", "«Класс судна»".
QJsonValue namedMember(const QJsonObject& object, const QString& key, const QString& name,
                       QJsonValue::Type type, const char* typeWords);

// The members that say what a file is and which version of its format.
inline constexpr char formatKey[] = "format";
inline constexpr char versionKey[] = "version";

// The "format" member is `format` and the "version" member 1; whatItIs
// names the kind of file for the refusal ("проект"). A later version
// throws NewerFormat.
void checkFormat(const QJsonObject& root, const char* format, const char* whatItIs);
// The "format" and "version" members that checkFormat reads back.
void writeFormat(JsonWriter& json, const char* format);
// "это не проект программы «Расчет рулей»", for whatItIs "проект".
QString notTheProgramsFile(const char* whatItIs);

// The JSON in a file's bytes: at most `largest` bytes (the limit of that
// kind of file, which its writer keeps as well), UTF-8 with or without a
// byte order mark, valid, and no key twice in one object. Throws Failure.
QJsonDocument checkedJson(QByteArrayView bytes, qint64 largest);
// "1 МиБ": a size limit as the messages give it.
QString sizeWords(qint64 bytes);

} // namespace rudder::files
