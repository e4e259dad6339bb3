#pragma once

// What the program asks of the print service before it sends a job: the
// default printer, and whether that printer's queue will take the job. Qt
// hands a job to a queue that refuses jobs without a word, and CUPS then
// drops it, so the queue is asked first.

#include <QString>
#include <stdexcept>

class QPrinterInfo;

namespace rudder::ui {

// A print that could not be made; the reason in Russian, for the user.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& reason);
    const QString& reason() const noexcept { return reason_; }

private:
    QString reason_;
};

// The box's sentence for a print that could not be made.
QString printFailedText(const PrintError& error);

enum class QueueState {
    TakesJobs,
    NoSuchQueue, // the print service knows no printer of that name
    RefusesJobs, // the printer is there, but its queue turns jobs away
};

// Asks CUPS, where the program was built with it; elsewhere every queue
// is taken to take jobs, and Qt's own print path reports what goes wrong.
QueueState queueState(const QString& printer);

// Throws PrintError, naming the printer, unless its queue takes jobs.
void requireQueueTakesJobs(const QString& printer);

// The default printer, when there is one and it takes jobs; throws
// PrintError otherwise.
QPrinterInfo defaultPrinterTakingJobs();

} // namespace rudder::ui
