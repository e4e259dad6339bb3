/*
 * Turns the program's first argument into one command and runs it to its exit status. The caller
 * asks wantsCommandLine first; runCommandLine then looks the option up in a constant table and
 * calls that row's runner with the remaining arguments. The help is printed from the same table,
 * so a new row is both runnable and listed. An option that matches no row ends in
 * commandLineError, with a line on standard error and status 2.
 */
#include "command_line.h"

#include "calc_command.h"
#include "commands.h"

#include <array>
#include <iostream>
#include <string_view>

namespace rudder::cli {

namespace {

// Declared ahead of the table because the table points to it, while its body loops over the table.
int printHelp(const Invocation& call);

// RUDDER_VERSION must be a string literal, since it is joined to its neighbours at compile time.
int printVersion(const Invocation& /*call*/) {
    std::cout << "rudder-loads " RUDDER_VERSION "\n";
    return allCalculated;
}

struct Command {
    std::string_view option;
    std::string_view synopsis;
    std::string_view purpose;
    // A plain function pointer, which lets the whole table be constexpr.
    int (*run)(const Invocation&);
};

// Each command is one row: its option, its line of the help and its runner.
constexpr std::array commands = {
    Command{"--calc", "--calc ФАЙЛ... [--format csv|json] [--output ВЫХОД]",
            "рассчитать проекты (*.rudder) и таблицы вариантов (CSV) без окна;\n"
            "      результаты — в стандартный вывод или в файл ВЫХОД",
            runCalcCommand},
    Command{"--report", "--report ОТЧЁТ.pdf ПРОЕКТ",
            "рассчитать проект и сохранить лист печати в PDF без окна", runReportCommand},
    Command{"--diagram", "--diagram ПРОЕКТ [--format csv|json] [--output ВЫХОД]",
            "рассчитать проект по углу перекладки руля, через 1° до расчетного угла:\n"
            "      все точки, наибольший момент и углы смены знака момента",
            runDiagramCommand},
    Command{"--help", "--help", "эта справка", printHelp},
    Command{"--version", "--version", "версия программы", printVersion},
};

int printHelp(const Invocation& /*call*/) {
    std::cout << "Расчет рулей: гидродинамические нагрузки на профилированный руль судна.\n\n"
                 "Использование:\n"
                 "  rudder-loads [ПРОЕКТ]\n"
                 "      открыть окно программы (с проектом из файла)\n";
    // A purpose that runs over one line carries its own line break and six spaces, to match the
    // indent written here.
    for (const Command& c : commands) {
        std::cout << "  rudder-loads " << c.synopsis << "\n      " << c.purpose << "\n";
    }
    // The exit codes are repeated here as text, so they must change together with the constants in
    // calc_command.h.
    std::cout
        << "\nТаблица вариантов: первая строка называет столбцы V, N, L, B, T, hval, hv, Dv,\n"
           "Fp, H, br, J, K, z, xi, placement (side или centre-plane), shipClass (O, M, P, L)\n"
           "и aboveWater (1 или 0) в любом порядке; прочие столбцы переносятся в результаты.\n"
           "Разделитель — запятая или точка с запятой (тогда числа можно писать с запятой);\n"
           "кодировка — UTF-8 или Windows-1251 (так сохраняет CSV русский Excel).\n"
           "Перенесённый текст, что начинается с =, +, -, @, табуляции или возврата каретки\n"
           "и не является числом, пишется в CSV с апострофом впереди, чтобы Excel\n"
           "не принял его за формулу.\n\n"
           "Диаграмма в CSV: столбцы case (ahead, astern, emergency), kind (point; design —\n"
           "расчетный угол; largest — наибольший момент; balance — смена знака момента),\n"
           "angle (рад), degrees, force, arm, moment.\n\n"
           "Код завершения: 0 — рассчитаны все варианты, 1 — для части вариантов нет\n"
           "результатов (причина в столбце error), 2 — ошибка в командной строке или файл\n"
           "не найден.\n";
    return allCalculated;
}

} // namespace

// An empty first argument gives false, as its first character is the terminating zero; a lone "-"
// gives true.
bool wantsCommandLine(int argc, char* argv[]) {
    return argc > 1 && argv[1][0] == '-';
}

// Needs argc of at least 2, because argv[1] is read unchecked.
int runCommandLine(int argc, char* argv[]) {
    const std::string_view option = argv[1];
    for (const Command& c : commands) {
        // The whole option must match: "--calc=a.csv" finds no row.
        if (c.option == option) {
            // For "rudder-loads --calc a.csv b.csv" argc is 4 and the arguments are a.csv and
            // b.csv; with the option alone the range is empty.
            return c.run({argc, argv, std::vector<std::string>(argv + 2, argv + argc)});
        }
    }
    return commandLineError("неизвестный параметр " + std::string(option)
                            + " (справка: rudder-loads --help)");
}

// Returns the status so that a caller can report and leave in one statement.
int commandLineError(const std::string& message) {
    std::cerr << "rudder-loads: " << message << '\n';
    return usageError;
}

} // namespace rudder::cli
