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
#include <vector>

namespace rudder::files {

struct KeptInputs {
    Design design; // in the files' convention: a number with a decimal point
    QDateTime time;
    bool calculated = false;

    friend bool operator==(const KeptInputs&, const KeptInputs&) = default;
};

inline constexpr std::size_t keptInputsLimit = 10;

// The set goes first; an equal design further down gives way to it (and the
// set counts as calculated if either was); the list keeps keptInputsLimit.
void addKeptInputs(std::vector<KeptInputs>& list, KeptInputs set);

// Throws Failure.
std::vector<KeptInputs> parseInputHistory(QByteArrayView bytes);
QByteArray inputHistoryBytes(const std::vector<KeptInputs>& list);

class InputHistory {
public:
    // oldPath: the single design that earlier versions kept, read in place
    // of the list as long as there is no list yet.
    InputHistory(QString path, QString oldPath);

    struct Reading {
        std::vector<KeptInputs> sets;
        // Empty, or one sentence for the user: a damaged list was set aside
        // under another name, or the earlier versions' file was not read.
        QString problem;
    };

    Reading read() const;
    // The list on disk with the set added, written whole under the lock.
    // Throws Failure when it cannot be written, the old list left
    // as it was.
    Reading add(const KeptInputs& set) const;

    const QString& path() const { return path_; }

private:
    Reading readUnlocked() const;

    QString path_;
    QString oldPath_;
};

} // namespace rudder::files
