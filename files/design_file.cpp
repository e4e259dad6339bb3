#include "files/design_file.h"

#include "core/messages.h"
#include "core/name_likeness.h"
#include "core/number_text.h"
#include "files/file_names.h"
#include "files/input_file.h"
#include "files/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <string_view>
#include <vector>

namespace rudder::files {

namespace {

constexpr char formatName[] = "rudder-loads design";
// The member that holds the main window's fields.
constexpr char inputsKey[] = "inputs";
// Who hands the note in; a design without it has no title page.
constexpr char titlePageKey[] = "titlePage";

// The user knows a field by its caption, not by the key.
QString fieldName(std::string_view caption) {
    return QStringLiteral("поля ") + quoted(qtText(caption));
}

// A choice given by its word; as the window starts where it is not given.
template <typename T, std::size_t N>
T readChoice(const QJsonObject& root, const Choice<T, N>& choice) {
    const QString name = quoted(qtText(choice.caption));
    const QJsonValue value =
        namedMember(root, qtText(choice.key), name, QJsonValue::String, "строкой");
    // Only absence gives the starting choice; an unknown word is refused with a message that says
    // which words fit.
    if (value.isUndefined()) {
        return choice.start;
    }
    if (const std::optional<T> chosen = choiceFromWord(choice, value.toString().toStdString())) {
        return *chosen;
    }
    refuse(QStringLiteral("значение %1 должно быть %2").arg(name, qtText(fileWords(choice))));
}

// A field's text from the object it stands in; where the object does not
// give it, the design keeps its start text.
void readFieldText(const QJsonObject& object, Field f, Design& design, char decimalSeparator) {
    const QString field = fieldName(fieldCaption(f));
    const QJsonValue value =
        namedMember(object, qtText(fieldKey(f)), field, QJsonValue::String, "строкой");
    if (value.isUndefined()) {
        return;
    }
    const QString text = value.toString();
    if (text.size() > maxFieldTextLength) {
        refuse(QStringLiteral("текст %1 длиннее %2 знаков").arg(field).arg(maxFieldTextLength));
    }
    design.text(f) = withDecimalSeparator(text.toStdString(), '.', decimalSeparator);
}

// The main window's fields stand in "inputs"; the fields of other windows,
// which later versions added, beside the choices, where an older reader
// passes them by.
void readInputs(const QJsonObject& root, Design& design, char decimalSeparator) {
    const QJsonObject inputs =
        jsonMember(root, QLatin1String(inputsKey), QJsonValue::Object, "объектом").toObject();
    for (const FieldFacts& f : allFields) {
        readFieldText(f.window == FieldWindow::Main ? inputs : root, f.field, design,
                      decimalSeparator);
    }
}

// «institution», «work», … as the refusal lists them.
QString titleKeysText() {
    QStringList keys;
    for (const TitleFieldFacts& f : titleFields) {
        keys << quoted(qtText(f.key));
    }
    return keys.join(QStringLiteral(", "));
}

// The title page's texts, as typed. Its keys are all this version knows of
// a title page: another key there is a slip, or a line the page would not
// show, and is refused rather than passed by.
void readTitlePage(const QJsonObject& root, Design& design) {
    const QJsonValue value =
        jsonMember(root, QLatin1String(titlePageKey), QJsonValue::Object, "объектом");
    const QJsonObject page = value.toObject();
    for (const QString& key : page.keys()) {
        if (!titleFieldFromKey(key.toStdString())) {
            refuse(QStringLiteral("в %1 нет ключа %2; в нём бывают только %3")
                       .arg(quoted(QLatin1String(titlePageKey)), quoted(key), titleKeysText()));
        }
    }
    for (const TitleFieldFacts& f : titleFields) {
        const QString name = QStringLiteral("«%1» титульного листа").arg(qtText(f.caption));
        const QJsonValue text =
            namedMember(page, qtText(f.key), name, QJsonValue::String, "строкой");
        if (text.toString().size() > maxFieldTextLength) {
            refuse(QStringLiteral("текст %1 длиннее %2 знаков").arg(name).arg(maxFieldTextLength));
        }
        design.titlePage[f.field] = text.toString().toStdString();
    }
}

// A key meant as a known one but spelt otherwise ("placment",
// "allowableShearStres") would be passed by as one of a later version's, and
// the design would take the start value without a word.
void refuseNearMisses(const QJsonObject& object, const std::vector<std::string_view>& known) {
    for (const QString& key : object.keys()) {
        const std::string name = key.toStdString();
        if (std::find(known.begin(), known.end(), name) != known.end()) {
            continue;
        }
        const std::u32string bare = skeleton(name);
        for (const std::string_view k : known) {
            if (meantAs(skeleton(k), bare)) {
                refuse(QStringLiteral("ключ %1 похож на %2, но написан не так")
                           .arg(quoted(key), quoted(qtText(k))));
            }
        }
    }
}

// The keys of a design's object, and of its "inputs", from the tables.
void refuseNearMissesOfTheKeys(const QJsonObject& root) {
    std::vector<std::string_view> rootKeys{formatKey, versionKey, inputsKey, titlePageKey};
    std::vector<std::string_view> inputKeys;
    for (const FieldFacts& f : allFields) {
        (f.window == FieldWindow::Main ? inputKeys : rootKeys).push_back(f.key);
    }
    forEachChoice([&rootKeys](const auto& c) { rootKeys.push_back(c.key); });
    refuseNearMisses(root, rootKeys);
    refuseNearMisses(root.value(QLatin1String(inputsKey)).toObject(), inputKeys);
    std::vector<std::string_view> titleKeys;
    titleKeys.reserve(titleFields.size());
    for (const TitleFieldFacts& f : titleFields) {
        titleKeys.push_back(f.key);
    }
    refuseNearMisses(root.value(QLatin1String(titlePageKey)).toObject(), titleKeys);
}

} // namespace

Design designFromObject(const QJsonObject& object, char decimalSeparator) {
    refuseNearMissesOfTheKeys(object);
    Design design;
    readInputs(object, design, decimalSeparator);
    design.placement = readChoice(object, placementChoice);
    design.shipClass = readChoice(object, shipClassChoice);
    const QJsonValue above =
        namedMember(object, qtText(aboveWaterChoice.key), quoted(qtText(aboveWaterChoice.caption)),
                    QJsonValue::Bool, "логическим: true или false");
    design.aboveWater = above.toBool(aboveWaterChoice.start);
    readTitlePage(object, design);
    return design;
}

namespace {

// A design is a JSON object in UTF-8. A file with a NUL byte in it (UTF-16,
// an image) or that begins with anything else is some other file, and is
// said to be one rather than read as damaged JSON. Nothing at all is a
// design cut short.
bool mayBeADesign(QByteArrayView bytes) {
    if (bytes.contains('\0')) {
        return false;
    }
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF"))) {
        bytes = bytes.sliced(3);
    }
    const std::string_view text(bytes.data(), static_cast<std::size_t>(bytes.size()));
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone returns true, so it goes on to the JSON reader and is reported as a
    // fault in the JSON.
    return first == std::string_view::npos || text[first] == '{';
}

} // namespace

// Only the format and the version are looked at, in a file up to this size.
constexpr qint64 largestLaterFile = qint64{64} << 20;

bool holdsALaterVersion(const QString& path, const char* format) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    try {
        const QByteArray bytes = file.read(largestLaterFile + 1);
        if (mayBeADesign(bytes)) { // a JSON object, as every file of ours
            checkFormat(checkedJson(bytes, largestLaterFile).object(), format, "файл");
        }
    } catch (const NewerFormat&) {
        return true;
    } catch (const Failure&) {
    }
    return false;
}

Design parseDesign(QByteArrayView bytes, char decimalSeparator) {
    const char* whatItIs = "проект";
    if (!mayBeADesign(bytes)) {
        refuse(notTheProgramsFile(whatItIs));
    }
    // Begun with '{' and read as JSON: an object.
    const QJsonObject root = checkedJson(bytes, maxDesignFileSize).object();
    checkFormat(root, formatName, whatItIs);
    return designFromObject(root, decimalSeparator);
}

void writeDesignMembers(JsonWriter& json, const Design& design, char decimalSeparator) {
    json.key(inputsKey);
    json.beginObject(jsonLines);
    for (const Field f : recordOrder) {
        json.key(fieldKey(f));
        // A text from elsewhere than a field (a table) may hold bytes that
        // are no UTF-8; the JSON writer puts replacement characters in their
        // place, so that the file stays readable.
        json.string(withDecimalSeparator(design.text(f), decimalSeparator, '.'));
    }
    json.endObject();
    json.key(placementChoice.key);
    json.string(choiceWord(placementChoice, design.placement));
    json.key(shipClassChoice.key);
    json.string(choiceWord(shipClassChoice, design.shipClass));
    json.key(aboveWaterChoice.key);
    json.boolean(design.aboveWater);
    for (const FieldFacts& f : allFields) {
        if (f.window != FieldWindow::Main) {
            json.key(f.key);
            json.string(withDecimalSeparator(design.text(f.field), decimalSeparator, '.'));
        }
    }
    if (!design.titlePage.empty()) {
        json.key(titlePageKey);
        json.beginObject(jsonLines);
        for (const TitleFieldFacts& f : titleFields) {
            json.key(f.key);
            json.string(design.titlePage[f.field]); // as typed: no number in it is converted
        }
        json.endObject();
    }
}

QByteArray designBytes(const Design& design, char decimalSeparator) {
    std::string out;
    JsonWriter json(out);
    json.beginObject(jsonLines);
    writeFormat(json, formatName);
    writeDesignMembers(json, design, decimalSeparator);
    json.endObject();
    out.push_back('\n');
    return QByteArray::fromStdString(out);
}

Design readDesign(const QString& path, char decimalSeparator) {
    return readDesign(pathBytes(path), decimalSeparator);
}

Design readDesign(const std::string& name, char decimalSeparator) {
    const QString path = pathText(name); // for the messages
    const QString failed = QStringLiteral("Не удалось открыть проект %1: %2.");
    QByteArray bytes;
    try {
        // Only a regular file: a pipe or a device could block or never end.
        if (checkInputFile(name) != InputKind::Regular) {
            throw InputFileError({}, "это не обычный файл");
        }
        InputFile file(name);
        bytes.resize(maxDesignFileSize + 1);
        file.stream().read(bytes.data(), bytes.size());
        if (file.stream().bad()) {
            throw InputFileError({}, "ошибка чтения");
        }
        bytes.resize(file.stream().gcount());
    } catch (const InputFileError& error) {
        throw Failure(failed.arg(quotedFileName(path), QString::fromStdString(error.reason())));
    }
    try {
        return parseDesign(bytes, decimalSeparator);
    } catch (const Failure& error) {
        throw Failure(failed.arg(quotedFileName(path), error.reason()));
    }
}

QString writeWhole(const QString& path, const QByteArray& bytes) {
    try {
        writeWholeFile(path, bytes);
        // Empty means success, so a caller has to test the result; only WholeFileError is caught
        // here.
        return {};
    } catch (const WholeFileError& error) {
        return reasonText(error);
    }
}

namespace {

// Empty, or why the program could not open these bytes as a design again.
QString whyUnreadable(const QByteArray& bytes, char decimalSeparator) {
    if (bytes.size() > maxDesignFileSize) {
        return QStringLiteral("он занял бы больше %1, а такой файл программа не открывает")
            .arg(sizeWords(maxDesignFileSize));
    }
    try {
        parseDesign(bytes, decimalSeparator);
        return {};
    } catch (const Failure& error) {
        return QStringLiteral("программа не смогла бы открыть его (%1)").arg(error.reason());
    }
}

// A later version's design holds what this one would drop: it is not
// written over. Any other file there is the user's to replace.
bool holdsANewerDesign(const QString& path) {
    return holdsALaterVersion(path, formatName);
}

} // namespace

void writeDesign(const QString& path, const Design& design, char decimalSeparator) {
    const QByteArray bytes = designBytes(design, decimalSeparator);
    QString failure = whyUnreadable(bytes, decimalSeparator);
    if (failure.isEmpty() && holdsANewerDesign(path)) {
        failure = QStringLiteral("в нём проект более новой версии программы, и эта версия его "
                                 "не перезаписывает; сохраните проект под другим именем");
    }
    if (failure.isEmpty()) {
        failure = writeWhole(path, bytes);
    }
    if (failure.isEmpty()) {
        return;
    }
    QString message = QStringLiteral("Не удалось сохранить проект в файл %1: %2.")
                          .arg(quotedFileName(path), failure);
    if (QFileInfo(path).isFile()) {
        message += QStringLiteral(" Прежний файл не изменён.");
    }
    throw Failure(message);
}

} // namespace rudder::files
