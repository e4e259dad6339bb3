#pragma once

// The inputs of --calc at their first look: each file named is a design or
// a table, and a table's header, delimiter and encoding are known before
// any row is calculated. A table stays open from its header to its last
// row; where there are more than the descriptors allow, the later ones are
// closed after their header and opened again in their turn.

#include "cli/csv_reader.h"
#include "cli/text_encoding.h"
#include "files/input_file.h"

#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rudder::cli {

// What the first look at a file found. The file stays open from its header
// to its last row, so that a file replaced meanwhile is never read under
// another file's columns; only where there are more tables than descriptors
// to hold them are the later ones closed after their header and opened
// again in their turn, and then refused if another file has taken the name.
struct Source {
    std::string path;
    bool design = false;
    std::vector<std::string> columns;
    char delimiter = ',';
    CsvReader::Encoding encoding = CsvReader::Encoding::Utf8;
    TextEncoding text = TextEncoding::Utf8;
    std::unique_ptr<files::InputFile> file;
    std::unique_ptr<std::istringstream> held; // a stream's bytes
    std::istream* in = nullptr;
    files::FileStamp stamp; // of a table closed after its header
};

// The file's first look; throws UsageFailure for a file that cannot be
// read or a table whose header is refused.
Source inspect(const std::string& path);
// The same for a table of answers: columns named as the results are its
// answers (VariantColumns::Answers).
Source inspectAnswers(const std::string& path);

// A table beyond the descriptors the program may hold: its header is all
// that was needed of it for now.
void closeUntilItsTurn(Source& source);
// Open again, and refused if another file has taken its name meanwhile.
void openInItsTurn(Source& source);
// A table written is closed at once, and its held bytes let go.
void closeAfterItsTurn(Source& source);

// One CSV file has one header: tables with other columns go into JSON.
void checkSameColumns(const std::vector<Source>& sources);

} // namespace rudder::cli
