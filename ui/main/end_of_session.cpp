/*
 * Turns ending signals into ordinary calls in the event loop. The handler writes the signal's
 * number into a pipe, the notifier on its read end wakes signalsArrived, and that runs keep_ and
 * then end_. Qt's commit-data request and aboutToQuit run keep_ alone, so keep_ may run more than
 * once in one ending.
 */
#include "ui/main/end_of_session.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace rudder::ui {

namespace {

constexpr std::array<int, 3> endingSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the event loop: [0] read, [1] written.
int signalPipe[2] = {-1, -1};

// Only what is safe in a handler: write(2), errno kept as it was.
void onEndingSignal(int signal) {
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

struct EndOfSession::Handlers {
    std::array<struct sigaction, endingSignals.size()> previous{};
    std::array<bool, endingSignals.size()> installed{};
};

EndOfSession::EndOfSession(Keep keep, End end, QObject* parent)
    : QObject(parent), keep_(std::move(keep)), end_(std::move(end)),
      handlers_(std::make_unique<Handlers>()) {
    Q_ASSERT(signalPipe[0] == -1);
    // Neither end blocks: a full pipe cannot hold up the handler, and the read loop stops once the
    // pipe is empty. The handlers go in only after the pipe exists.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &EndOfSession::signalsArrived);
        for (std::size_t i = 0; i < endingSignals.size(); ++i) {
            struct sigaction action {};
            action.sa_handler = onEndingSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            struct sigaction& before = handlers_->previous[i];
            // The old action is read first, so that an ignored signal is left alone and the
            // destructor can put back what was replaced.
            if (sigaction(endingSignals[i], nullptr, &before) == 0
                && before.sa_handler != SIG_IGN) {
                handlers_->installed[i] = sigaction(endingSignals[i], &action, nullptr) == 0;
            }
        }
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
#ifndef QT_NO_SESSIONMANAGER
        // The session's end is not refused: the inputs are kept instead.
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { keep_(); });
#endif
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { keep_(); });
    }
}

EndOfSession::~EndOfSession() {
    // Handlers go back before the pipe closes, or a late signal would write to a closed or reused
    // descriptor.
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        if (handlers_->installed[i]) {
            sigaction(endingSignals[i], &handlers_->previous[i], nullptr);
        }
    }
    delete notifier_;
    for (int& end : signalPipe) {
        if (end != -1) {
            ::close(end);
            end = -1;
        }
    }
}

void EndOfSession::signalsArrived() {
    unsigned char number = 0;
    int signal = 0;
    // Empties the pipe: SIGTERM then SIGINT waiting together give one keep_ and end_(SIGTERM).
    while (::read(signalPipe[0], &number, 1) == 1) {
        signal = signal == 0 ? number : signal; // the first says how to end
    }
    if (signal != 0) {
        keep_();
        end_(signal);
    }
}

void EndOfSession::endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Reached only when raise returned; SIGTERM, 15, then gives exit status 143.
    std::_Exit(128 + signal); // were it blocked
}

} // namespace rudder::ui
