#pragma once

// The program told to end from outside its windows, with inputs typed and
// not yet calculated that must not be lost: SIGTERM (a shutdown, `kill`),
// SIGHUP (its terminal or the desktop session gone), SIGINT (Ctrl+C in the
// terminal it was started from), the desktop session asking its programs to
// keep their data, and the application's loop ending any other way. Each
// time `keep` runs, in the event loop; for a signal `end` follows.
//
// A signal handler may do next to nothing safely: it only writes the
// signal's number into a pipe, whose other end the event loop watches. A
// signal ignored when the program started (nohup) stays ignored. The X
// server going away ends the process in Qt itself, with no word to the
// program: what is typed is kept a moment after the typing stops for that.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace rudder::ui {

class EndOfSession : public QObject {
    Q_OBJECT

public:
    using Keep = std::function<void()>;
    using End = std::function<void(int signal)>;

    // One at a time in a process. The default `end` ends the process as the
    // signal would have, so that whoever sent it sees it did.
    explicit EndOfSession(Keep keep, End end = endBySignal, QObject* parent = nullptr);
    // The handlers that were there before come back.
    ~EndOfSession() override;

    EndOfSession(const EndOfSession&) = delete;
    EndOfSession& operator=(const EndOfSession&) = delete;

    [[noreturn]] static void endBySignal(int signal);

private:
    void signalsArrived();

    Keep keep_;
    End end_;
    QSocketNotifier* notifier_ = nullptr;
    // The handlers that were there before, in the system's own terms
    // (end_of_session.cpp on POSIX systems, end_of_session_windows.cpp).
    struct Handlers;
    std::unique_ptr<Handlers> handlers_;
};

} // namespace rudder::ui
