#include "cli/calc_sources.h"

#include "cli/calc_command.h"
#include "cli/variants.h"
#include "files/command_failure.h"

#include <sstream>

namespace rudder::cli {

namespace {

// A pipe or standard input is read once and held in memory, where it can be
// judged whole and read again from its start; past this size it is refused
// rather than let fill memory (a table that large belongs in a file).
constexpr std::size_t maxStreamBytes = std::size_t{64} << 20;

// Only a text can be a table. Where the start is not one, the design reader
// is the one to say what the file is: a design in UTF-16, an image renamed.
bool looksLikeDesign(std::istream& in) {
    std::string start(std::size_t{64} * 1024, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    in.seekg(0);
    if (start.compare(0, 2, "\xFF\xFE") == 0 || start.compare(0, 2, "\xFE\xFF") == 0
        || start.find('\0') != std::string::npos) {
        return true;
    }
    const std::size_t from = start.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const std::size_t first = start.find_first_not_of(" \t\r\n", from);
    return first != std::string::npos && start[first] == '{';
}

// The input as a stream that can seek: a file as it is, a pipe held whole.
std::istream& openInput(Source& source) {
    const std::string& path = source.path;
    try {
        source.file = std::make_unique<files::InputFile>(path);
    } catch (const files::InputFileError& e) {
        throw UsageFailure{e.what()};
    }
    std::istream& in = source.file->stream();
    if (source.file->seekable()) {
        return *(source.in = &in);
    }
    std::string bytes;
    std::string piece(std::size_t{64} * 1024, '\0');
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        bytes.append(piece, 0, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxStreamBytes) {
            throw UsageFailure{"из " + files::quoted(path) + " пришло больше "
                               + std::to_string(maxStreamBytes >> 20)
                               + " МиБ; сохраните таблицу в файл и назовите его"};
        }
    }
    if (in.bad()) {
        throw UsageFailure{"файл " + files::quoted(path) + " не удалось дочитать"};
    }
    source.held = std::make_unique<std::istringstream>(std::move(bytes));
    return *(source.in = source.held.get());
}

Source inspectAs(const std::string& path, bool answers);

} // namespace

Source inspect(const std::string& path) {
    return inspectAs(path, false);
}

Source inspectAnswers(const std::string& path) {
    return inspectAs(path, true);
}

namespace {

Source inspectAs(const std::string& path, bool answers) {
    Source source;
    source.path = path;
    std::istream& in = openInput(source);
    source.design = looksLikeDesign(in);
    if (source.design) {
        // The design reader opens it again by its name: nothing to hold,
        // and nothing it could open where the design came through a pipe.
        if (source.file->kind() != files::InputKind::Regular) {
            throw UsageFailure{files::designNotInAFile(path).what()};
        }
        source.file.reset();
        source.held.reset();
        source.in = nullptr;
        source.columns = designColumns();
        return source;
    }
    const EncodingJudge judge = judgeEncoding(in);
    source.text = judge.verdict();
    if (source.text == TextEncoding::Neither) {
        throw UsageFailure{"строка " + std::to_string(judge.firstLineNotUtf8()) + " файла "
                           + files::quoted(path)
                           + " не в кодировке UTF-8, а весь файл не читается и как "
                             "Windows-1251"};
    }
    CsvReader reader(in, source.text);
    if (!reader.next(source.columns) || reader.tooLong()) {
        throw UsageFailure{"в файле " + files::quoted(path) + " нет строки заголовка"};
    }
    if (reader.unclosedQuote()) {
        throw UsageFailure{"в заголовке файла " + files::quoted(path) + " (строка "
                           + std::to_string(reader.line()) + ") не закрыта кавычка"};
    }
    const VariantColumns columns = answers
                                       ? VariantColumns(source.columns, VariantColumns::Answers{})
                                       : VariantColumns(source.columns);
    if (!columns.fault().empty()) {
        throw UsageFailure{"в заголовке файла " + files::quoted(path) + " (строка "
                           + std::to_string(reader.line()) + ") " + columns.fault()};
    }
    if (!columns.namesAnyInput()) {
        throw UsageFailure{"в заголовке файла " + files::quoted(path)
                           + " нет ни одного столбца исходных данных (V, N, L … xi)"};
    }
    source.delimiter = reader.delimiter();
    source.encoding = reader.encoding();
    return source;
}

} // namespace

// A table beyond the descriptors the program may hold: its header is all
// that was needed of it for now.
void closeUntilItsTurn(Source& source) {
    if (source.design || !source.file || source.file->kind() != files::InputKind::Regular) {
        return;
    }
    source.stamp = files::fileStamp(source.path);
    source.file.reset();
    source.in = nullptr;
}

void openInItsTurn(Source& source) {
    if (source.design || source.in != nullptr) {
        return;
    }
    try {
        source.file = std::make_unique<files::InputFile>(source.path);
    } catch (const files::InputFileError& e) {
        throw UsageFailure{e.what()};
    }
    if (const std::string& path = source.path; files::fileStamp(path) != source.stamp) {
        throw UsageFailure{"файл " + files::quoted(path)
                           + " изменился, пока считались таблицы перед ним"};
    }
    source.in = &source.file->stream();
}

// A table written is closed at once, and its held bytes let go.
void closeAfterItsTurn(Source& source) {
    source.in = nullptr;
    source.held.reset();
    source.file.reset();
}

// One CSV file has one header: tables with other columns go into JSON.
void checkSameColumns(const std::vector<Source>& sources) {
    for (const Source& s : sources) {
        if (s.columns != sources.front().columns) {
            throw UsageFailure{"столбцы файла " + files::quoted(s.path)
                               + " не совпадают со столбцами " + files::quoted(sources.front().path)
                               + "; в один файл CSV их не свести, выберите --format json"};
        }
    }
}

} // namespace rudder::cli
