#pragma once

// What the program asks of the print service before it sends a job: the
// default printer, and whether that printer's queue will take the job. Qt
// hands a job to a queue that refuses jobs without a word, and CUPS then
// drops it, so the queue is asked first.

#include "files/failure.h"

#include <QString>
#include <stdexcept>

namespace rudder::ui {

// The box's sentence for a print that could not be made.
QString printFailedText(const Failure& error);

enum class QueueState {
    TakesJobs,
    NoSuchQueue, // the print service knows no printer of that name
    RefusesJobs, // the printer is there, but its queue turns jobs away
};

// Asks CUPS, where the program was built with it; elsewhere every queue
// is taken to take jobs, and Qt's own print path reports what goes wrong.
QueueState queueState(const QString& printer);

// Throws Failure, naming the printer, unless its queue takes jobs.
void requireQueueTakesJobs(const QString& printer);

} // namespace rudder::ui
