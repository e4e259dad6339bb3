// Windows has no ending signals to catch in a window program: the end of
// the user's session comes as Qt's commit-data request, and a close from
// outside as the application's quit. Both keep what was typed.

#include "ui/main/end_of_session.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <csignal>
#include <cstdlib>
#include <utility>

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace rudder::ui {

struct EndOfSession::Handlers {};

EndOfSession::EndOfSession(Keep keep, End end, QObject* parent)
    : QObject(parent), keep_(std::move(keep)), end_(std::move(end)) {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
#ifndef QT_NO_SESSIONMANAGER
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { keep_(); });
#endif
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { keep_(); });
    }
}

EndOfSession::~EndOfSession() = default;

void EndOfSession::signalsArrived() {}

void EndOfSession::endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace rudder::ui
