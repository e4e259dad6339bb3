#pragma once

// What the program could not do, in Russian for the user: a whole sentence
// that names the file ("Не удалось открыть проект «…»: …"), or the reason to
// go into one ("файл «…» не удаётся записать"). Reading and writing files,
// printing and exporting all throw it.

#include <QString>
#include <stdexcept>

namespace rudder {

class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& reason)
        : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString& reason() const noexcept { return reason_; }

private:
    QString reason_;
};

} // namespace rudder
