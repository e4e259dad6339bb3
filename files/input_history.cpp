#include "files/input_history.h"

#include "files/design_file.h"
#include "files/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLockFile>
#include <algorithm>
#include <utility>

namespace rudder::files {

namespace {

constexpr char historyFormat[] = "rudder-loads last inputs";
// Another copy writes its list in well under a second; a lock held longer
// belongs to a copy that hangs.
constexpr int lockWaitMs = 5000;

KeptInputs keptFromObject(const QJsonObject& object) {
    KeptInputs set;
    const QString time =
        jsonMember(object, QStringLiteral("time"), QJsonValue::String, "строкой").toString();
    // Text that is no ISO date gives an invalid QDateTime, not an exception, so validity has to be
    // asked for.
    set.time = QDateTime::fromString(time, Qt::ISODate);
    if (!set.time.isValid()) {
        refuse(QStringLiteral("значение «time» должно быть временем вида "
                              "«2026-12-24T10:25:00Z»"));
    }
    set.calculated = jsonMember(object, QStringLiteral("calculated"), QJsonValue::Bool,
                                "логическим: true или false")
                         .toBool(false);
    set.design = designFromObject(object, '.');
    return set;
}

// For "x" this tries "x.bad", then "x.bad2", "x.bad3" and so on, so lists set aside earlier are
// kept.
QString freeNameBeside(const QString& path) {
    QString name = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = path + QStringLiteral(".bad%1").arg(n);
    }
    return name;
}

// QLockFile does not tell why it could not make its file: the folder is
// asked, so that a full disk is told as one and not as a lock's fault.
QString lockNotMade(const QString& lockPath) {
    if (const std::optional<std::string> reason = cannotMakeFileBeside(pathBytes(lockPath))) {
        return QString::fromStdString(*reason);
    }
    return QStringLiteral("не удалось создать файл блокировки");
}

struct ListOnDisk {
    InputHistory::Reading reading;
    bool mayReplace = true; // false: replacing the file would lose what it holds
    bool damaged = false;
    bool newer = false; // of a later version: neither read nor touched
};

// The sets of the earlier versions' single design, if it is there.
ListOnDisk readOldFile(const QString& oldPath) {
    ListOnDisk out;
    QFile file(oldPath);
    if (oldPath.isEmpty() || !QFileInfo(oldPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        return out;
    }
    try {
        out.reading.sets.push_back({parseDesign(file.read(maxDesignFileSize + 1), '.'),
                                    QFileInfo(oldPath).lastModified(), false});
    } catch (const Failure& error) {
        // Not ours to move: an earlier version may still be using it.
        out.reading.problem = QStringLiteral("Последние данные прежней версии программы в %1 "
                                             "не прочитаны: %2.")
                                  .arg(quotedFileName(oldPath), error.reason());
    }
    return out;
}

// `locked`: this copy holds the lock and may set a damaged list aside.
ListOnDisk readList(const QString& path, const QString& oldPath, bool locked) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return readOldFile(oldPath);
    }
    ListOnDisk out;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        out.reading.problem =
            QStringLiteral("Список последних данных %1 не прочитан: нет права на чтение файла.")
                .arg(quotedFileName(path));
        out.mayReplace = false;
        return out;
    }
    const QByteArray bytes = file.read(maxInputHistorySize + 1);
    file.close();
    try {
        out.reading.sets = parseInputHistory(bytes);
        return out;
    } catch (const NewerFormat&) {
        out.newer = true;
        out.mayReplace = false;
    } catch (const Failure& error) {
        if (bytes.size() > maxInputHistorySize && holdsALaterVersion(path, historyFormat)) {
            out.newer = true; // larger than this version reads, and no damage
            out.mayReplace = false;
            return out;
        }
        const QString damaged = QStringLiteral("Список последних данных %1 повреждён (%2)")
                                    .arg(quotedFileName(path), error.reason());
        out.damaged = true;
        const QString aside = freeNameBeside(path);
        if (locked && QFile::rename(path, aside)) {
            out.reading.problem = damaged
                                  + QStringLiteral(" и отложен как %1; новый список начат заново.")
                                        .arg(quotedFileName(aside));
        } else {
            out.reading.problem = damaged + QStringLiteral(" и оставлен как есть.");
            out.mayReplace = false;
        }
    }
    return out;
}

QString joined(const QString& first, const QString& second) {
    return first.isEmpty() || second.isEmpty() ? first + second : first + QLatin1Char(' ') + second;
}

// The list this version reads and writes, and where it is: the list at
// `path`, or while that one is of a later version, the one beside it.
struct OwnList {
    ListOnDisk list;
    QString path;
};

OwnList readOwnList(const InputHistory& history, const QString& oldPath, bool locked) {
    ListOnDisk list = readList(history.path(), oldPath, locked);
    if (!list.newer) {
        return {std::move(list), history.path()};
    }
    const QString own = history.ownPathBesideNewer();
    ListOnDisk beside = readList(own, {}, locked);
    // A later version's list beside it too is left alone as well.
    beside.reading.problem = joined(
        QStringLiteral("Список последних данных %1 записан более новой версией программы: эта "
                       "версия оставляет его как есть, а свои последние данные хранит в %2.")
            .arg(quotedFileName(history.path()), quotedFileName(own)),
        beside.reading.problem);
    return {std::move(beside), own};
}

// The oldest sets dropped until the list's bytes fit; empty when even the
// newest set alone would not.
QByteArray bytesWithinLimit(std::vector<KeptInputs>& sets) {
    QByteArray bytes = inputHistoryBytes(sets);
    while (bytes.size() > maxInputHistorySize && sets.size() > 1) {
        sets.pop_back();
        bytes = inputHistoryBytes(sets);
    }
    return bytes.size() > maxInputHistorySize ? QByteArray() : bytes;
}

} // namespace

void addKeptInputs(std::vector<KeptInputs>& list, KeptInputs set,
                   const std::optional<Design>& replaces) {
    if (replaces && *replaces != set.design) {
        const auto earlier = std::find_if(list.begin(), list.end(), [&](const KeptInputs& k) {
            return k.design == *replaces && !k.calculated;
        });
        if (earlier != list.end()) {
            list.erase(earlier);
        }
    }
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&set](const KeptInputs& k) { return k.design == set.design; });
    if (same != list.end()) {
        set.calculated = set.calculated || same->calculated;
        list.erase(same);
    }
    list.insert(list.begin(), std::move(set));
    if (list.size() > keptInputsLimit) {
        list.resize(keptInputsLimit);
    }
}

std::vector<KeptInputs> parseInputHistory(QByteArrayView bytes) {
    const QJsonDocument document = checkedJson(bytes, maxInputHistorySize);
    if (!document.isObject()) {
        refuse(QStringLiteral("в файле не объект JSON"));
    }
    const QJsonObject root = document.object();
    checkFormat(root, historyFormat, "список последних данных");
    const QJsonArray sets =
        jsonMember(root, QStringLiteral("sets"), QJsonValue::Array, "массивом").toArray();
    std::vector<KeptInputs> list;
    for (qsizetype i = 0; i < sets.size() && list.size() < keptInputsLimit; ++i) {
        try {
            if (!sets[i].isObject()) {
                refuse(QStringLiteral("значение должно быть объектом"));
            }
            list.push_back(keptFromObject(sets[i].toObject()));
        } catch (const Failure& error) {
            refuse(QStringLiteral("набор %1 в «sets»: %2").arg(i + 1).arg(error.reason()));
        }
    }
    return list;
}

QByteArray inputHistoryBytes(const std::vector<KeptInputs>& list) {
    std::string out;
    JsonWriter json(out);
    json.beginObject(jsonLines);
    writeFormat(json, historyFormat);
    json.key("sets");
    json.beginArray(jsonLines);
    for (const KeptInputs& set : list) {
        json.beginObject(jsonLines);
        json.key("time");
        json.string(set.time.toUTC().toString(Qt::ISODate).toStdString());
        json.key("calculated");
        json.boolean(set.calculated);
        writeDesignMembers(json, set.design, '.');
        json.endObject();
    }
    json.endArray();
    json.endObject();
    out.push_back('\n');
    return QByteArray::fromStdString(out);
}

InputHistory::InputHistory(QString path, QString oldPath)
    : path_(std::move(path)), oldPath_(std::move(oldPath)) {}

QString InputHistory::ownPathBesideNewer() const {
    const QFileInfo info(path_);
    const QString suffix = info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-v1")
                               + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

InputHistory::Reading InputHistory::read() const {
    // A list is replaced whole, never written in place: reading it needs
    // the lock only to set a damaged one aside.
    OwnList own = readOwnList(*this, oldPath_, false);
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (own.list.damaged && lock.tryLock(lockWaitMs)) {
        own = readOwnList(*this, oldPath_, true);
    }
    return own.list.reading;
}

InputHistory::Reading InputHistory::add(const KeptInputs& set,
                                        const std::optional<Design>& replaces) const {
    const QString failed = QStringLiteral("Последние данные не сохранены в файл %1: %2.");
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // The one lock also for the list kept beside a later version's.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs)) {
        throw Failure(failed.arg(quotedFileName(path_),
                                 lock.error() == QLockFile::LockFailedError
                                     ? QStringLiteral("его держит другая копия программы")
                                     : lockNotMade(path_ + QStringLiteral(".lock"))));
    }
    OwnList own = readOwnList(*this, oldPath_, true);
    Reading& reading = own.list.reading;
    if (!own.list.mayReplace) {
        throw Failure(reading.problem + QStringLiteral(" Последние данные не сохранены."));
    }
    addKeptInputs(reading.sets, set, replaces);
    const QByteArray bytes = bytesWithinLimit(reading.sets);
    if (bytes.isEmpty()) {
        throw Failure(failed.arg(quotedFileName(own.path),
                                 QStringLiteral("тексты полей так длинны, что список занял бы "
                                                "больше %1, а такой список программа не читает")
                                     .arg(sizeWords(maxInputHistorySize))));
    }
    if (const QString failure = writeWhole(own.path, bytes); !failure.isEmpty()) {
        throw Failure(failed.arg(quotedFileName(own.path), failure));
    }
    return reading;
}

} // namespace rudder::files
