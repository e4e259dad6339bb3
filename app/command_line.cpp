#include "app/command_line.h"

#include "app/design_loading.h"
#include "cli/commands.h"
#include "cli/variants.h"
#include "core/load_diagram.h"
#include "core/messages.h"
#include "core/text_match.h"
#include "files/standard_streams.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace rudder::cli {

namespace {

int printHelp(const Invocation& call);

int printVersion(const Invocation& /*call*/) {
    files::standardOutput() << "rudder-loads " RUDDER_VERSION "\n";
    return allCalculated;
}

int calcCommand(const Invocation& call) {
    return runCalcCommand(call.arguments, loadDesignFile);
}

int diagramCommand(const Invocation& call) {
    return runDiagramCommand(call.arguments, loadDesignFile);
}

struct Command {
    std::string_view option;
    std::string_view shortOption; // empty for most
    std::string_view synopsis;
    std::string_view purpose;
    // For the English manual page; the help itself speaks Russian only.
    std::string_view englishSynopsis;
    std::string_view englishPurpose;
    int (*run)(const Invocation&);
};

// The program's name and purpose, the first line of the help and the name
// line of the manual pages.
constexpr std::string_view programTitle = "Расчет рулей";
constexpr std::string_view programPurpose =
    "гидродинамические нагрузки на профилированный руль судна";
constexpr std::string_view englishPurpose = "water forces and stock moments of a ship's rudder";

// Without one of the commands below, the window.
constexpr Command windowUsage{
    {},         {},
    "[ПРОЕКТ]", "открыть окно программы (с проектом из файла)",
    "[DESIGN]", "open the program's window (with the design from the file)",
    nullptr};

// Each command is one row: its options, its line of the help and its runner.
// A build without the windows (RUDDER_WITHOUT_WINDOWS) has no pages to draw,
// so its table, and with it the help, leaves out --report and --note.
constexpr std::array commands = {
    Command{"--calc",
            {},
            "--calc ФАЙЛ... [--format csv|json] [--output ВЫХОД] [--jobs N]",
            "рассчитать проекты (*.rudder) и таблицы вариантов (CSV; «-» — стандартный\n"
            "      ввод) без окна; результаты — в стандартный вывод или в файл ВЫХОД;\n"
            "      строки считаются в N потоков (по умолчанию и не больше — по числу\n"
            "      процессоров, и не больше 32)",
            "--calc FILE... [--format csv|json] [--output OUTPUT] [--jobs N]",
            "calculate designs (*.rudder) and tables of variants (CSV; \"-\" is the standard "
            "input) without the window; the results go to the standard output or to the file "
            "OUTPUT; the rows are calculated on N threads (by default one for each processor, and "
            "never more than the processors nor than 32)",
            calcCommand},
#ifndef RUDDER_WITHOUT_WINDOWS
    Command{"--report",
            {},
            "--report ОТЧЁТ.pdf ПРОЕКТ",
            "рассчитать проект и сохранить лист печати в PDF без окна",
            "--report REPORT.pdf DESIGN",
            "calculate the design and save its printed page as PDF without the window",
            runReportCommand},
    Command{"--note",
            {},
            "--note ЗАПИСКА.odt|ЗАПИСКА.pdf ПРОЕКТ",
            "рассчитать проект и сохранить расчетную записку (каждый шаг расчета,\n"
            "      результаты, диаграмма моментов) в ODT или PDF без окна",
            "--note NOTE.odt|NOTE.pdf DESIGN",
            "calculate the design and save its calculation note (every step of the calculation, "
            "the results, the moment diagram) as ODT or PDF without the window",
            runNoteCommand},
#endif
    Command{"--diagram",
            {},
            "--diagram ПРОЕКТ [--format csv|json] [--output ВЫХОД]",
            "рассчитать проект по углу перекладки руля, через 1° до расчетного угла:\n"
            "      все точки, наибольший момент и углы смены знака момента",
            "--diagram DESIGN [--format csv|json] [--output OUTPUT]",
            "calculate the design over the rudder angle, every 1° up to the design angle: every "
            "point, the largest moment and the angles where the moment changes its sign",
            diagramCommand},
    Command{"--help", "-h", "--help, -h", "эта справка", "--help, -h",
            "print the help (in Russian): the commands, the columns of a table of variants, the "
            "units, the columns of the results and the exit status",
            printHelp},
    Command{"--version",
            {},
            "--version",
            "версия программы",
            "--version",
            "print the program's version",
            printVersion},
};

bool names(const Command& c, std::string_view argument) {
    return argument == c.option || (!c.shortOption.empty() && argument == c.shortOption);
}

// The diagram's columns of the three loads, named after CaseLoads' members.
constexpr std::array<std::string_view, 3> diagramLoadColumns = {"force", "arm", "moment"};

// Words joined into lines of at most 79 characters; a dash stays at the end
// of its line, never begins the next.
void printWrapped(std::string_view text) {
    constexpr std::size_t width = 79;
    const auto characters = [](std::string_view s) {
        std::size_t n = 0;
        for (const char c : s) {
            n += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0; // not a UTF-8 tail
        }
        return n;
    };
    std::string line;
    std::size_t used = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (!line.empty() && word != "—" && used + 1 + characters(word) > width) {
            files::standardOutput() << line << '\n';
            line.clear();
            used = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++used;
        }
        line += word;
        used += characters(word);
    }
    files::standardOutput() << line << '\n';
}

// "V — м/с; N — Вт; L, B, T, Dv, H, br — м; ...": the input columns grouped
// by their units, in the order of the record.
std::string inputUnits() {
    std::vector<std::pair<std::string_view, std::string>> groups;
    for (const Field f : recordOrder) {
        std::string_view unit = fieldUnit(f);
        if (unit.empty()) {
            unit = "без единиц";
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == unit; });
        if (group == groups.end()) {
            groups.emplace_back(unit, fieldKey(f));
        } else {
            group->second += ", ";
            group->second += fieldKey(f);
        }
    }
    std::string text;
    for (const auto& [unit, keys] : groups) {
        text += (text.empty() ? "" : "; ") + keys + " — " + std::string(unit);
    }
    return text + ".";
}

// "forceAhead, forceAstern, forceEmergency — нормальная ..., Н; ...": each
// kind of load for the three cases.
std::string resultUnits() {
    std::string text;
    constexpr std::size_t kinds = 3;
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        for (std::size_t c = 0; c < loadCases.size(); ++c) {
            text += resultFields[c * kinds + kind].key;
            text += c + 1 < loadCases.size() ? ", " : " — ";
        }
        const ResultFacts& facts = resultFields[kind];
        text += foldedCase(facts.caption) + ", " + std::string(facts.unit) + "; ";
    }
    return text;
}

// The columns a variants table may have, with every spelling of a choice.
std::string tableColumns() {
    std::string keys;
    for (const Field f : recordOrder) {
        keys += std::string(fieldKey(f)) + ", ";
    }
    std::string choices;
    std::size_t listed = 0;
    forEachChoice([&](const auto& c) {
        choices += listed == 0 ? "" : listed + 1 == choiceCount ? " и " : ", ";
        choices += std::string(c.key) + " (" + acceptedSpellings(c) + ")";
        ++listed;
    });
    // [τ] is no input of the record, but a table may give it.
    const FieldFacts& stock = facts(Field::allowableShearStress);
    return "Таблица вариантов: первая строка называет столбцы " + keys + choices
           + " в любом порядке, а также " + std::string(stock.key) + " ("
           + std::string(stock.symbol.letter) + " баллера, " + std::string(stock.unit)
           + "; нет столбца — " + std::string(stock.start)
           + "); пустая ячейка выбора или нет столбца — как в окне при запуске; "
             "прочие столбцы переносятся в результаты, но название, похожее на эти (Ship_Class, "
             "placment), на столбец результатов или повторённое, не принимается. Разделитель — "
             "запятая (тогда дробную часть числа отделяет точка) или точка с запятой (тогда "
             "запятая); разряды не разделяются (число с другим разделителем или с разрядами — "
             "ошибка этой строки); пустые строки (;;;;) пропускаются; кодировка — UTF-8 или "
             "Windows-1251 (так сохраняет CSV русский Excel).";
}

constexpr std::string_view exitStatus =
    "0 — рассчитаны все варианты; 1 — для части вариантов или для проекта нет результатов "
    "(причина в столбце error или в сообщении: текст не число, у числа другой разделитель или "
    "разряды, X̄ или λ вне пределов, [τ] не больше нуля, проект не читается); 2 — расчёт не "
    "начат или прерван (причина в сообщении): ошибка в командной строке; входной файл не найден, "
    "не открывается, это папка или устройство; у таблицы нет заголовка или он не принят (с "
    "номером его строки); результат нельзя записать — он один из входных файлов под любым "
    "именем, это /dev/stdin, стандартный вывод закрыт, папки нет или в неё нельзя писать; "
    "запись не удалась (диск заполнен, канал закрыт) — тогда расчёт останавливается сразу.";
constexpr std::string_view englishExitStatus =
    "0 — every variant calculated; 1 — no results for some variants or for the design (the "
    "reason is in the column error or in the message: a text that is no number, a number with "
    "the other decimal separator or with grouped digits, X̄ or λ out of its range, [τ] not above "
    "zero, a design file that cannot be read); 2 — the run refused or stopped (the reason is in "
    "the message): a wrong command line; an input file that is not found, cannot be opened, is "
    "a folder or a device; a table with no header, or with a header that is refused (its line "
    "is named); an output that cannot be written: one of the inputs by any name, /dev/stdin, a "
    "closed standard output, a folder that is missing or read-only; a write that fails (a full "
    "disk, a closed pipe), which stops the run at once.";

// The paragraphs of the help after the commands, before the exit status.
std::vector<std::string> helpNotes() {
    std::string diagram =
        "Диаграмма в CSV: столбцы case (ahead, astern, emergency), kind (point; design — "
        "расчетный угол; largest — наибольший момент; balance — смена знака момента), angle "
        "(рад), degrees (°)";
    for (std::size_t kind = 0; kind < diagramLoadColumns.size(); ++kind) {
        diagram += ", " + std::string(diagramLoadColumns[kind]) + " ("
                   + std::string(resultFields[kind].unit) + ")";
    }
    return {tableColumns(), "Единицы: " + inputUnits() + " КПД даются в процентах: 97, а не 0,97.",
            "Результаты: столбцы исходных данных, как они прочитаны, затем " + resultUnits()
                + "Ahead — передний ход, Astern — задний ход, Emergency — запасной привод; "
                  "последний столбец error — почему у варианта нет результатов (пусто, если они "
                  "есть). Перенесённый текст, что начинается с =, +, -, @, табуляции или возврата "
                  "каретки и не является числом, пишется в CSV с апострофом впереди, чтобы Excel "
                  "не принял его за формулу.",
            diagram + "."};
}

int printHelp(const Invocation& /*call*/) {
    std::ostream& out = files::standardOutput();
    out << programTitle << ": " << programPurpose << ".\n\nИспользование:\n";
#ifndef RUDDER_WITHOUT_WINDOWS
    out << "  rudder-loads " << windowUsage.synopsis << "\n      " << windowUsage.purpose << "\n";
#endif
    for (const Command& c : commands) {
        out << "  rudder-loads " << c.synopsis << "\n      " << c.purpose << "\n";
    }
    for (const std::string& note : helpNotes()) {
        out << '\n';
        printWrapped(note);
    }
    out << '\n';
    printWrapped("Код завершения: " + std::string(exitStatus));
    return allCalculated;
}

// Text for roff: a backslash and a hyphen escaped, the help's own line breaks
// joined, and a dot or quote that would begin a line kept as text.
std::string roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (c == '\n') {
            i = text.find_first_not_of(' ', i + 1) - 1;
            out += ' ';
        } else {
            out += c;
        }
    }
    if (out.starts_with('.') || out.starts_with('\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

} // namespace

void writeManualPage(std::ostream& out, ManualLanguage language, std::string_view date) {
    const bool russian = language == ManualLanguage::russian;
    const auto synopsis = [&](const Command& c) {
        return roff(russian ? c.synopsis : c.englishSynopsis);
    };
    const auto purpose = [&](const Command& c) {
        return roff(russian ? c.purpose : c.englishPurpose);
    };
    out << ".TH RUDDER\\-LOADS 1 \"" << date << "\" \"rudder\\-loads " RUDDER_VERSION "\" \""
        << (russian ? "Команды пользователя" : "User Commands") << "\"\n"
        << (russian ? ".SH ИМЯ\n" : ".SH NAME\n") << "rudder\\-loads \\- "
        << roff(russian ? programPurpose : englishPurpose) << "\n"
        << (russian ? ".SH СИНТАКСИС\n" : ".SH SYNOPSIS\n");
    out << ".B rudder\\-loads\n" << synopsis(windowUsage) << "\n";
    for (const Command& c : commands) {
        out << ".br\n.B rudder\\-loads\n" << synopsis(c) << "\n";
    }
    if (russian) {
        out << ".SH ОПИСАНИЕ\n«" << programTitle << "» — " << roff(programPurpose)
            << ", для курсового проекта по судовым устройствам. Без команды открывается окно "
               "программы; с командой программа считает без окна и завершается.\n";
    } else {
        out << ".SH DESCRIPTION\nA calculator of the " << roff(englishPurpose)
            << ", for students' course work on ship devices. Without a command it opens its "
               "window; with one it calculates without a window and ends. Its texts are in "
               "Russian, for a locale with a decimal comma;\n"
               ".B rudder\\-loads \\-\\-help\n"
               "tells the columns of a table of variants, the units and the columns of the "
               "results, and the Russian manual page tells the same.\n";
    }
    out << (russian ? ".SH КОМАНДЫ\n" : ".SH COMMANDS\n") << ".TP\n.B rudder\\-loads "
        << synopsis(windowUsage) << "\n"
        << purpose(windowUsage) << "\n";
    for (const Command& c : commands) {
        out << ".TP\n.B " << synopsis(c) << "\n" << purpose(c) << "\n";
    }
    if (russian) {
        out << ".SH ПОДРОБНОСТИ\n";
        for (const std::string& note : helpNotes()) {
            out << ".PP\n" << roff(note) << "\n";
        }
    }
    out << (russian ? ".SH КОД ЗАВЕРШЕНИЯ\n" : ".SH EXIT STATUS\n")
        << roff(russian ? exitStatus : englishExitStatus) << "\n";
}

bool wantsCommandLine(int argc, char* argv[]) {
    if (argc < 2) {
        return false;
    }
    // Qt's own options have one dash (-style, -session), and "--" alone ends
    // the options before a file name; two dashes and a word look like ours,
    // so a mistyped one is told rather than opening the window.
    const std::string_view first = argv[1];
    return (first.size() > 2 && first.starts_with("--"))
           || std::any_of(commands.begin(), commands.end(),
                          [&](const Command& c) { return names(c, first); });
}

int runCommandLine(int argc, char* argv[]) {
    const std::string_view option = argv[1];
    for (const Command& c : commands) {
        if (names(c, option)) {
            return c.run({argc, argv, std::vector<std::string>(argv + 2, argv + argc)});
        }
    }
    return unknownOption(option);
}

} // namespace rudder::cli
