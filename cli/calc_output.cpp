/*
 * Picks the place for results and turns failures on the way there into a line on err and a status.
 * writeOutput checks the target, refuses one that is also an input, and then runs the caller's
 * write on standard output or on a WholeFile committed at the end.
 */
#include "cli/calc_output.h"

#include "cli/result_writers.h"
#include "files/command_failure.h"
#include "files/standard_streams.h"
#include "files/whole_file.h"

#include <cerrno>

namespace rudder::cli {

namespace {

bool toStandardOutput(const CalcRequest& request) {
    return request.output.empty() || request.output == "-";
}

void checkOutputIsNoInput(const CalcRequest& request) {
    // An empty output name and "-" are compared alike, both as "-".
    if (const std::optional<std::string> same = files::sameFileReason(
            toStandardOutput(request) ? std::string("-") : request.output, request.files)) {
        throw UsageFailure{*same};
    }
}

} // namespace

// Said before the first design is calculated, rather than after the last.
void checkOutputCanBeWritten(const CalcRequest& request) {
    if (toStandardOutput(request)) {
        if (files::standardDescriptorWasClosed(1)) {
            throw UsageFailure{"стандартный вывод закрыт"};
        }
        return;
    }
    if (const std::optional<std::string> reason = files::unwritableReason(request.output)) {
        // The error is built for its wording alone.
        throw UsageFailure{files::WholeFileError(request.output, *reason).what()};
    }
}

int writeOutput(const CalcRequest& request, std::ostream& out, std::ostream& err,
                const std::function<void(std::ostream&)>& write) {
    try {
        checkOutputCanBeWritten(request);
        checkOutputIsNoInput(request);
        if (toStandardOutput(request)) {
            try {
                // A write that failed on the way leaves its errno: the
                // stream writes nothing more once it is bad.
                errno = 0;
                write(out);
                // The flush brings out a failure that buffering has hidden so far, in time for the
                // test below.
                if (!out.bad()) {
                    out.flush();
                }
                if (out.bad()) {
                    throw OutputRefused{errno};
                }
            } catch (const OutputRefused& refused) {
                // With errno still 0 the system gave no reason, so the message names none.
                if (refused.error == 0) {
                    throw UsageFailure{"результаты не удалось вывести"};
                }
                throw UsageFailure{files::standardOutputError(refused.error).what()};
            }
            return allCalculated;
        }
        files::WholeFile file(request.output);
        // A failed write ends the writing at once; commit tells why.
        file.stream().exceptions(std::ios::badbit);
        try {
            write(file.stream());
        } catch (const std::ios_base::failure&) {
        } catch (const OutputRefused&) {
        }
        // Also reached after a failed write, swallowed above. A UsageFailure from write skips it,
        // so the file is not committed.
        file.commit();
        return allCalculated;
    } catch (const CommandFailure& failure) {
        return files::report(failure, err);
    } catch (const files::WholeFileError& error) {
        return files::report(UsageFailure(error.what()), err);
    }
}

} // namespace rudder::cli
