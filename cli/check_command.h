#pragma once

// --check ANSWERS [--tolerance 0,5%]: a table of students' inputs and their
// answers, each row calculated again and written back whole with a verdict.

#include "cli/calc_command.h"

#include <ostream>
#include <string>

namespace rudder::cli {

inline constexpr std::string_view verdictColumn = "verdict";

struct CheckRequest {
    CalcRequest table; // one file, the output and the CSV dialect
    double tolerance = 0.005;
};

// Status 0 when every answer given is right, 1 when any is wrong or a row
// cannot be calculated, 2 (after one line on err, nothing written) for a
// table that cannot be read or has no column of answers. A verdict column
// already in the table is replaced by the new one.
// A table of answers, read for checking: UsageFailure for a design file or
// a header with no column of answers, in the command's words.
struct Source;
Source readAnswersSource(const std::string& path);

int runCheck(const CheckRequest& request, std::ostream& out, std::ostream& err);

} // namespace rudder::cli
