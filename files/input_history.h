#pragma once

// The last inputs: the latest distinct sets of the main window's inputs,
// newest first, each with when it was kept and whether it was calculated,
// in one JSON file of the configuration folder (docs/design-file.md). Two
// copies of the program may run at once: each adds its set to the list as
// it stands on disk at that moment, under a lock, so neither drops the
// other's sets.

#include "core/design.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace rudder::files {

struct KeptInputs {
    Design design; // in the files' convention: a number with a decimal point
    QDateTime time;
    bool calculated = false;

    friend bool operator==(const KeptInputs&, const KeptInputs&) = default;
};

inline constexpr std::size_t keptInputsLimit = 10;
// A larger list is refused unread; a list that would be larger is written
// without its oldest sets.
inline constexpr qint64 maxInputHistorySize = qint64{1} << 20;

// The set goes first; an equal design further down gives way to it (and the
// set counts as calculated if either was); the list keeps keptInputsLimit.
// `replaces`: an earlier state of the same typing, which the set takes the
// place of unless it was calculated.
void addKeptInputs(std::vector<KeptInputs>& list, KeptInputs set,
                   const std::optional<Design>& replaces = std::nullopt);

// Throws Failure; NewerFormat for a list of a later version.
std::vector<KeptInputs> parseInputHistory(QByteArrayView bytes);
QByteArray inputHistoryBytes(const std::vector<KeptInputs>& list);

class InputHistory {
public:
    // oldPath: the single design that earlier versions kept, read in place
    // of the list as long as there is no list yet. While `path` holds a
    // list of a later version, that list is left as it is, byte for byte,
    // and this version keeps its own beside it (ownPathBesideNewer).
    InputHistory(QString path, QString oldPath);

    struct Reading {
        std::vector<KeptInputs> sets;
        // Empty, or what the user is to know, in whole sentences: a damaged
        // list was set aside under another name, the list is of a later
        // version, or the earlier versions' file was not read.
        QString problem;
    };

    Reading read() const;
    // The list on disk with the set added (see addKeptInputs), written
    // whole under the lock, without as many of its oldest sets as it takes
    // to stay within maxInputHistorySize. Throws Failure when it cannot be
    // written, the old list left as it was.
    Reading add(const KeptInputs& set, const std::optional<Design>& replaces = std::nullopt) const;

    const QString& path() const { return path_; }
    // "last-inputs-v1.json" beside "last-inputs.json".
    QString ownPathBesideNewer() const;

private:
    QString path_;
    QString oldPath_;
};

} // namespace rudder::files
