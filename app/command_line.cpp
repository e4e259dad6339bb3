#include "command_line.h"

#include "commands.h"
#include "design_loading.h"
#include "load_diagram.h"
#include "messages.h"
#include "text_match.h"
#include "variants.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

namespace rudder::cli {

namespace {

int printHelp(const Invocation& call);

int printVersion(const Invocation& /*call*/) {
    std::cout << "rudder-loads " RUDDER_VERSION "\n";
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
    int (*run)(const Invocation&);
};

// Each command is one row: its options, its line of the help and its runner.
constexpr std::array commands = {
    Command{"--calc",
            {},
            "--calc ФАЙЛ... [--format csv|json] [--output ВЫХОД]",
            "рассчитать проекты (*.rudder) и таблицы вариантов (CSV) без окна;\n"
            "      результаты — в стандартный вывод или в файл ВЫХОД",
            calcCommand},
    Command{"--report",
            {},
            "--report ОТЧЁТ.pdf ПРОЕКТ",
            "рассчитать проект и сохранить лист печати в PDF без окна",
            runReportCommand},
    Command{"--note",
            {},
            "--note ЗАПИСКА.odt|ЗАПИСКА.pdf ПРОЕКТ",
            "рассчитать проект и сохранить расчетную записку (все шаги расчета, результаты,\n"
            "      диаграмма моментов) в ODT или PDF без окна",
            runNoteCommand},
    Command{"--diagram",
            {},
            "--diagram ПРОЕКТ [--format csv|json] [--output ВЫХОД]",
            "рассчитать проект по углу перекладки руля, через 1° до расчетного угла:\n"
            "      все точки, наибольший момент и углы смены знака момента",
            diagramCommand},
    Command{"--help", "-h", "--help, -h", "эта справка", printHelp},
    Command{"--version", {}, "--version", "версия программы", printVersion},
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
            std::cout << line << '\n';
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
    std::cout << line << '\n';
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
    const auto choice = [](const auto& c) {
        return std::string(c.key) + " (" + acceptedSpellings(c) + ")";
    };
    return "Таблица вариантов: первая строка называет столбцы " + keys + choice(placementChoice)
           + ", " + choice(shipClassChoice) + " и " + choice(aboveWaterChoice)
           + " в любом порядке; пустая ячейка выбора — как в окне при запуске; прочие столбцы "
             "переносятся в результаты. Разделитель — запятая или точка с запятой (тогда числа "
             "можно писать с запятой); кодировка — UTF-8 или Windows-1251 (так сохраняет CSV "
             "русский Excel).";
}

int printHelp(const Invocation& /*call*/) {
    std::cout << "Расчет рулей: гидродинамические нагрузки на профилированный руль судна.\n\n"
                 "Использование:\n"
                 "  rudder-loads [ПРОЕКТ]\n"
                 "      открыть окно программы (с проектом из файла)\n";
    for (const Command& c : commands) {
        std::cout << "  rudder-loads " << c.synopsis << "\n      " << c.purpose << "\n";
    }
    std::cout << '\n';
    printWrapped(tableColumns());
    std::cout << '\n';
    printWrapped("Единицы: " + inputUnits() + " КПД даются в процентах: 97, а не 0,97.");
    std::cout << '\n';
    printWrapped("Результаты: столбцы исходных данных, как они прочитаны, затем " + resultUnits()
                 + "Ahead — передний ход, Astern — задний ход, Emergency — запасной привод; "
                   "последний столбец error — почему у варианта нет результатов (пусто, "
                   "если они есть). Перенесённый текст, что начинается с =, +, -, @, табуляции "
                   "или возврата каретки и не является числом, пишется в CSV с апострофом "
                   "впереди, чтобы Excel не принял его за формулу.");
    std::cout
        << "\nДиаграмма в CSV: столбцы case (ahead, astern, emergency), kind (point; design —\n"
           "расчетный угол; largest — наибольший момент; balance — смена знака момента),\n"
           "angle (рад), degrees (°)";
    for (std::size_t kind = 0; kind < diagramLoadColumns.size(); ++kind) {
        std::cout << ", " << diagramLoadColumns[kind] << " (" << resultFields[kind].unit << ")";
    }
    std::cout << ".\n\n";
    printWrapped("Код завершения: 0 — рассчитаны все варианты; 1 — для части вариантов или для "
                 "проекта нет результатов (причина в столбце error или в сообщении); 2 — ошибка "
                 "в командной строке, входной файл не найден, не открывается или это папка, или "
                 "результат не удалось записать.");
    return allCalculated;
}

} // namespace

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
