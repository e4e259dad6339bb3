/*
 * Runs the program without its window: a compile-time table holds the commands, and the first
 * argument picks the row whose runner is called. wantsCommandLine must have returned true before
 * runCommandLine is called, since the latter reads the first argument unchecked. Both compare
 * through names(), so they agree on what a command is. The help is printed from the same rows, and
 * like the version it ends in printed(), which turns a failed write into an exit status.
 */
#include "app/command_line.h"

#include "app/design_loading.h"
#include "app/help_text.h"
#include "cli/commands.h"
#include "files/standard_streams.h"
#include "files/whole_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace rudder::cli {

namespace {

// Declared ahead of its body because the table below stores its address, while the body in turn
// walks that table.
int printHelp(const Invocation& call);

// The help or the version lost on a closed or full standard output is a
// failure as any results' would be, never a success. errno is set to 0
// before the printing starts.
int printed() {
    std::ostream& out = files::standardOutput();
    // Buffered text may reach the descriptor only at this flush, so a full disk can show up here
    // and not at the <<. A stream that is already bad is not flushed, and the errno of its failed
    // write is kept for the message.
    if (!out.bad()) {
        out.flush();
    }
    // Taken at once, since the calls below may change errno before the message is composed.
    const int error = errno;
    // Asked before the stream's own state, so a closed output gets its own message even when the
    // stream reports no error.
    if (files::standardDescriptorWasClosed(1)) {
        return commandLineError("стандартный вывод закрыт");
    }
    if (out.bad()) {
        // An errno still at 0 means that no cause was recorded; EIO then stands in, so the message
        // does not describe error 0.
        return commandLineError(files::standardOutputError(error != 0 ? error : EIO).what());
    }
    return allCalculated;
}

int printVersion(const Invocation& /*call*/) {
    // Clears whatever an earlier call left, or printed() could blame a failed write on an
    // unrelated error.
    errno = 0;
    files::standardOutput() << "rudder-loads " RUDDER_VERSION "\n";
    return printed();
}

int calcCommand(const Invocation& call) {
    // loadDesignFile catches Failure and returns its reason as text, so an unreadable design
    // reaches the command as a value and not as that exception.
    return runCalcCommand(call.arguments, loadDesignFile);
}

int checkCommand(const Invocation& call) {
    return runCheckCommand(call.arguments);
}

int makeVariantsCommand(const Invocation& call) {
    return runMakeVariantsCommand(call.arguments);
}

// A build without the windows has no pictures to draw: it refuses them.
int diagramCommand(const Invocation& call) {
#ifndef RUDDER_WITHOUT_WINDOWS
    // The returned function keeps the argv[0] pointer for the Qt application it needs; the
    // argument vector outlives the command.
    return runDiagramCommand(call.arguments, loadDesignFile, diagramPicturer(call.argv[0]));
#else
    return runDiagramCommand(call.arguments, loadDesignFile);
#endif
}

// A build without the windows (RUDDER_WITHOUT_WINDOWS) has no pages to draw,
// so its table, and with it the help, leaves out --report and --note.
constexpr std::array commands = {
    Command{"--calc",
            {},
            "--calc ФАЙЛ... [--format csv|json] [--output ВЫХОД] [--jobs N]\n"
            "      [--stock] [--delimiter ;|,|tab] [--decimal ,|.]",
            "рассчитать проекты (*.rudder) и таблицы вариантов (CSV; «-» — стандартный\n"
            "      ввод) без окна; результаты — в стандартный вывод или в файл ВЫХОД;\n"
            "      строки считаются в N потоков (по умолчанию и не больше — по числу\n"
            "      процессоров, и не больше 32); --stock добавляет баллер и рулевую\n"
            "      машину, как их считает окно диаграммы; --delimiter и --decimal задают\n"
            "      разделитель ячеек и десятичный разделитель CSV (по умолчанию — как во\n"
            "      входной таблице)",
            "--calc FILE... [--format csv|json] [--output OUTPUT] [--jobs N] [--stock] "
            "[--delimiter ;|,|tab] [--decimal ,|.]",
            "calculate designs (*.rudder) and tables of variants (CSV; \"-\" is the standard "
            "input) without the window; the results go to the standard output or to the file "
            "OUTPUT; the rows are calculated on N threads (by default one for each processor, and "
            "never more than the processors nor than 32); --stock adds the stock and the steering "
            "gear as the diagram window sizes them; --delimiter and --decimal set the CSV "
            "results' cell delimiter and decimal separator (by default those of the input table)",
            calcCommand},
    Command{"--check",
            {},
            "--check ОТВЕТЫ.csv [--tolerance 0,5%] [--output ВЫХОД]\n"
            "      [--delimiter ;|,|tab] [--decimal ,|.]",
            "пересчитать таблицу вариантов с ответами студентов (столбцы результатов и\n"
            "      --stock) и записать её с вердиктом: пусто — все ответы в пределах\n"
            "      допуска (относительного, по умолчанию 0,5 %), иначе неверные величины\n"
            "      с верным значением и ошибкой",
            "--check ANSWERS.csv [--tolerance 0,5%] [--output OUTPUT] [--delimiter ;|,|tab] "
            "[--decimal ,|.]",
            "calculate a table of variants with the students' answers (under the names of the "
            "results and of the --stock columns) again and write it back with a verdict: empty "
            "when every answer is within the tolerance (relative, 0.5 % by default), else the "
            "wrong quantities with the right value and the error",
            checkCommand},
    Command{"--make-variants",
            {},
            "--make-variants N [--seed S] [--output ВЫХОД]\n"
            "      [--delimiter ;|,|tab] [--decimal ,|.]",
            "составить таблицу из N правдоподобных вариантов для раздачи (одна и та же\n"
            "      для одного зерна S, по умолчанию 1): все классы судов и оба\n"
            "      расположения руля поровну, числа с тремя значащими цифрами",
            "--make-variants N [--seed S] [--output OUTPUT] [--delimiter ;|,|tab] "
            "[--decimal ,|.]",
            "write a table of N plausible variants to hand out (the same table for the same seed "
            "S, 1 by default): every ship class and both rudder placements in equal shares, the "
            "numbers with three significant digits",
            makeVariantsCommand},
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
            "--note ЗАПИСКА.odt|ЗАПИСКА.pdf ПРОЕКТ,\n"
            "               --note ПАПКА/ ТАБЛИЦА [--note-format odt|pdf]",
            "рассчитать проект и сохранить расчетную записку (каждый шаг расчета,\n"
            "      результаты, диаграмма моментов) в ODT или PDF без окна; с папкой и\n"
            "      таблицей вариантов — по записке на каждую строку с результатами, в\n"
            "      папку (она создаётся), в формате --note-format (по умолчанию PDF)",
            "--note NOTE.odt|NOTE.pdf DESIGN, --note FOLDER/ TABLE [--note-format odt|pdf]",
            "calculate the design and save its calculation note (every step of the calculation, "
            "the results, the moment diagram) as ODT or PDF without the window; with a folder "
            "and a table of variants, a note for each row with results, named by the row's variant "
            "and the student's surname (without them, by its line), its title page from the "
            "row's columns of the title page (the help names them), into the folder (made where "
            "it is missing, not its parents), in the format of --note-format (PDF by default)",
            runNoteCommand},
#endif
    Command{"--diagram",
            {},
            "--diagram ПРОЕКТ [--format csv|json] [--output ВЫХОД]",
            "рассчитать проект по углу перекладки руля, через 1° до расчетного угла:\n"
            "      все точки, наибольший момент и углы смены знака момента; ВЫХОД\n"
            "      с расширением .png, .svg или .pdf — рисунок диаграммы, как его\n"
            "      сохраняет окно",
            "--diagram DESIGN [--format csv|json] [--output OUTPUT]",
            "calculate the design over the rudder angle, every 1° up to the design angle: every "
            "point, the largest moment and the angles where the moment changes its sign; an OUTPUT "
            "named .png, .svg or .pdf is the diagram's picture, as the window saves it",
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

// The emptiness test matters: rows without a short form hold an empty shortOption, and an empty
// first argument would otherwise match the first of them, --calc.
bool names(const Command& c, std::string_view argument) {
    return argument == c.option || (!c.shortOption.empty() && argument == c.shortOption);
}

int printHelp(const Invocation& /*call*/) {
    errno = 0;
    std::ostream& out = files::standardOutput();
    out << programTitle << ": " << programPurpose << ".\n\nИспользование:\n";
#ifndef RUDDER_WITHOUT_WINDOWS
    out << "  rudder-loads " << windowUsage.synopsis << "\n      " << windowUsage.purpose << "\n";
#endif
    // The rows carry their own line breaks and indents, so they are printed as they stand and a
    // new row must be broken by hand. The notes after them are unbroken paragraphs, which
    // printWrapped breaks.
    for (const Command& c : commands) {
        out << "  rudder-loads " << c.synopsis << "\n      " << c.purpose << "\n";
    }
    for (const std::string& note : helpNotes()) {
        out << '\n';
        printWrapped(note);
    }
    out << '\n';
    printWrapped("Код завершения: " + std::string(exitStatus));
    return printed();
}

} // namespace

// The span points into a table with static storage, so callers may keep it for the program's whole
// life.
std::span<const Command> commandTable() {
    return commands;
}

bool wantsCommandLine(int argc, char* argv[]) {
    if (argc < 2) {
        return false;
    }
    // Qt's own options have one dash (-style, -session), and "--" alone ends
    // the options before a file name; two dashes and a word look like ours,
    // so a mistyped one is told rather than opening the window.
    const std::string_view first = argv[1];
    // "--" alone fails the length test, while a mistyped "--repot" passes and is refused later by
    // runCommandLine. "-h" has one dash and is caught by the table's half of the condition;
    // "-style" and "design.rudder" match neither.
    return (first.size() > 2 && first.starts_with("--"))
           || std::any_of(commands.begin(), commands.end(),
                          [&](const Command& c) { return names(c, first); });
}

// Needs argc of at least 2, which a true answer from wantsCommandLine guarantees. The number
// returned becomes the program's exit status.
int runCommandLine(int argc, char* argv[]) {
    const std::string_view option = argv[1];
    for (const Command& c : commands) {
        if (names(c, option)) {
            // The option itself is left out: for "--calc a.rudder" argc is 3 and the arguments are
            // just "a.rudder"; for "--version" argv + 2 equals argv + argc, which gives an empty
            // vector.
            return c.run({argc, argv, std::vector<std::string>(argv + 2, argv + argc)});
        }
    }
    // Reached by a two-dash word that has no row, such as a mistyped option, or --report in a
    // build without the windows.
    return unknownOption(option);
}

} // namespace rudder::cli
