#include "ui/print/print_service.h"

#ifdef RUDDER_WITH_CUPS
#include <QByteArray>
#include <QLibrary>
#include <cups/cups.h>
#endif

namespace rudder::ui {

namespace {

#ifdef RUDDER_WITH_CUPS
template <typename Function> Function* resolve(QLibrary& library, const char* name) {
    return reinterpret_cast<Function*>(library.resolve(name));
}
#endif

} // namespace

QString printFailedText(const Failure& error) {
    return QStringLiteral("Печать не выполнена: %1.").arg(error.reason());
}

#ifdef RUDDER_WITH_CUPS
// libcups is loaded when a print is asked for, not linked: linked, it would
// bring its TLS, Kerberos and Avahi libraries into every start.
QueueState queueState(const QString& printer) {
    QLibrary cups(QStringLiteral("cups"), 2);
    auto* getNamedDest = resolve<decltype(cupsGetNamedDest)>(cups, "cupsGetNamedDest");
    auto* getOption = resolve<decltype(cupsGetOption)>(cups, "cupsGetOption");
    auto* freeDests = resolve<decltype(cupsFreeDests)>(cups, "cupsFreeDests");
    if (!getNamedDest || !getOption || !freeDests) {
        return QueueState::TakesJobs; // no libcups to ask: Qt's own print path will tell
    }
    cups_dest_t* dest = getNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
    if (!dest) {
        return QueueState::NoSuchQueue;
    }
    const char* accepting =
        getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && QByteArray(accepting) == "false";
    freeDests(1, dest);
    return refuses ? QueueState::RefusesJobs : QueueState::TakesJobs;
}
#else
QueueState queueState(const QString& /*printer*/) {
    return QueueState::TakesJobs;
}
#endif

void requireQueueTakesJobs(const QString& printer) {
    switch (queueState(printer)) {
    case QueueState::TakesJobs:
        return;
    case QueueState::NoSuchQueue:
        throw Failure(QStringLiteral("служба печати не знает принтера «%1»").arg(printer));
    case QueueState::RefusesJobs:
        throw Failure(QStringLiteral("принтер «%1» не принимает задания").arg(printer));
    }
}

} // namespace rudder::ui
