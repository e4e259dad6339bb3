/*
 * Composes the paragraphs that follow the commands in the help, and holds the texts of the exit
 * status. Column names, units and accepted spellings are taken from the tables of fields, choices,
 * results, stock columns and title page, so a change there reaches the help by itself, while the
 * prose around them is fixed text. Small functions each build one fragment, helpNotes joins the
 * fragments into paragraphs in their printing order, and printWrapped breaks a paragraph into
 * lines when it is printed.
 */
#include "app/help_text.h"

#include "cli/check_command.h"
#include "cli/variants.h"
#include "core/choices.h"
#include "core/fields.h"
#include "core/load_diagram.h"
#include "core/text_match.h"
#include "core/title_page.h"
#include "files/standard_streams.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rudder::cli {

namespace {

// The diagram's columns of the three loads, named after CaseLoads' members.
constexpr std::array<std::string_view, 3> diagramLoadColumns = {"force", "arm", "moment"};

// "V — м/с; N — Вт; L, B, T, Dv, H, br — м; ...": the input columns grouped
// by their units, in the order of the record.
std::string inputUnits() {
    // A vector and not a map, so the groups stay in the order in which their units first occur in
    // the record. A field whose unit has been met before joins the earlier group, even when fields
    // with other units stand between them. Fields with no unit share a group of their own.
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
        // The separator goes before each group but the first, so the text can end in a full stop
        // without a stray semicolon.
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
            // resultFields holds the three kinds of load side by side for one case, then the same
            // three for the next case. For kind 0 the indexes are therefore 0, 3 and 6:
            // forceAhead, forceAstern, forceEmergency. Reordering that table, or adding a kind,
            // breaks this arithmetic.
            text += resultFields[c * kinds + kind].key;
            text += c + 1 < loadCases.size() ? ", " : " — ";
        }
        // The first case's row speaks for all the cases here: its caption and unit are printed
        // once, after the three keys.
        const ResultFacts& facts = resultFields[kind];
        // The last group ends in "; " as well, because helpNotes continues the same sentence with
        // what Ahead, Astern and Emergency mean.
        text += foldedCase(facts.caption) + ", " + std::string(facts.unit) + "; ";
    }
    return text;
}

// The columns a variants table may have, with every spelling of a choice.
std::string tableColumns() {
    std::string keys;
    for (const Field f : recordOrder) {
        // The comma after the last key is wanted: the list of choices follows directly in the same
        // sentence.
        keys += std::string(fieldKey(f)) + ", ";
    }
    std::string choices;
    std::size_t listed = 0;
    forEachChoice([&](const auto& c) {
        // Picks the separator by position: nothing before the first choice, " и " before the last,
        // a comma before the others. With three choices that reads "a, b и c". It relies on
        // choiceCount being the number of choices that forEachChoice visits.
        choices += listed == 0 ? "" : listed + 1 == choiceCount ? " и " : ", ";
        choices += std::string(c.key) + " (" + acceptedSpellings(c) + ")";
        ++listed;
    });
    // [τ] is no input of the record, but a table may give it.
    const FieldFacts& stock = facts(Field::allowableShearStress);
    std::string title;
    for (const TitleFieldFacts& f : titleFields) {
        title +=
            (title.empty() ? "" : ", ") + std::string(f.key) + " (" + foldedCase(f.caption) + ")";
    }
    return "Таблица вариантов: первая строка называет столбцы " + keys + choices
           + " в любом порядке, а также " + std::string(stock.key) + " ("
           + std::string(stock.symbol.letter) + " баллера, " + std::string(stock.unit)
           + "; нет столбца — " + std::string(stock.start) + ") и столбцы титульного листа записки "
           + title
           + "; пустая ячейка выбора или нет столбца — как в окне при запуске; "
             "столбцы титульного листа и прочие переносятся в результаты, но название, похожее на "
             "эти (Ship_Class, "
             "placment), на столбец результатов или повторённое, не принимается. Разделитель — "
             "запятая (тогда дробную часть числа отделяет точка) или точка с запятой (тогда "
             "запятая); разряды не разделяются (число с другим разделителем или с разрядами — "
             "ошибка этой строки); пустые строки (;;;;) пропускаются; кодировка — UTF-8 или "
             "Windows-1251 (так сохраняет CSV русский Excel).";
}

// What --note FOLDER/ TABLE writes, and under which names.
[[maybe_unused]] std::string tableNotes() {
    // The enumerator's value serves as the index into titleFields, so the rows of that table must
    // stay in the order of TitleField, or the help would name the wrong columns. helpNotes calls
    // this function only in a build with the windows, hence the maybe_unused.
    const auto key = [](TitleField f) {
        return std::string(titleFields[static_cast<std::size_t>(f)].key);
    };
    return "Записки таблицы (--note ПАПКА/ ТАБЛИЦА): папка создаётся, если её нет (папка над "
           "ней — нет); в неё пишется по записке на каждую строку с результатами, с титульным "
           "листом из её столбцов. Имя записки — номер варианта и фамилия студента (первое "
           "слово) из столбцов "
           + key(TitleField::variant) + " и " + key(TitleField::student)
           + ": «17-Ершова.pdf»; есть лишь один — по нему; нет обоих — «строка-N.pdf», где N — "
             "номер строки файла. Знаки, недопустимые в именах файлов (/ \\ : * ? \" < > | и "
             "управляющие), заменяются на _, точки и пробелы по краям отбрасываются; у второй "
             "строки с тем же именем (без учёта регистра) к имени добавляется «-строка-N». "
             "Записка с тем же именем заменяется целиком, а таблица не перезаписывается никогда. "
             "Строка без результатов записки не получает и называется в сообщении с номером и "
             "причиной (код 1). На терминале в стандартный поток ошибок выводится «строка N из "
             "M».";
}

// "largestMoment (Н·м), stockDiameter (мм), ...": what --stock adds.
std::string stockUnits() {
    // No full stop at the end, since helpNotes goes on with the sentence after this list.
    std::string text;
    for (const StockColumn& c : stockColumns) {
        text += (text.empty() ? "" : ", ") + std::string(c.key) + " (" + std::string(c.unit) + ")";
    }
    return text;
}

} // namespace

// One paragraph without line breaks: printWrapped splits at spaces only, and a line break inside
// would be counted as a character of a word. The text serves both the help and the Russian manual
// page, so it must make sense without the help's label in front.
const std::string_view exitStatus =
    "0 — рассчитаны все варианты (у --check: и все ответы верны); 1 — для части вариантов или "
    "для проекта нет результатов "
    "(причина в столбце error или в сообщении: текст не число, у числа другой разделитель или "
    "разряды, X̄ или λ вне пределов, [τ] не больше нуля, проект не читается), у --check — "
    "хотя бы один ответ неверен или строка не рассчитана; 2 — расчёт не "
    "начат или прерван (причина в сообщении): ошибка в командной строке (в том числе допуск "
    "--tolerance не число или не больше нуля, разделитель ячеек совпадает с десятичным); у "
    "--check в таблице нет ни одного столбца ответов; входной файл не найден, "
    "не открывается, это папка или устройство; у таблицы нет заголовка или он не принят (с "
    "номером его строки); результат нельзя записать — он один из входных файлов под любым "
    "именем, это /dev/stdin, стандартный вывод закрыт, папки нет или в неё нельзя писать; "
    "папку записок нельзя создать (на её месте файл, нет папки над ней, нет права) или в неё "
    "нельзя писать; запись не удалась (диск заполнен, канал закрыт) — тогда расчёт останавливается "
    "сразу.";
// Used by the English manual page alone. It tells the same three statuses as the Russian text, and
// a new cause of failure has to be added to both.
const std::string_view englishExitStatus =
    "0 — every variant calculated (for --check: and every answer right); 1 — no results for "
    "some variants or for the design (the "
    "reason is in the column error or in the message: a text that is no number, a number with "
    "the other decimal separator or with grouped digits, X̄ or λ out of its range, [τ] not above "
    "zero, a design file that cannot be read), for --check an answer that is wrong or a row that "
    "cannot be calculated; 2 — the run refused or stopped (the reason is in "
    "the message): a wrong command line (a --tolerance that is no number above zero, a cell "
    "delimiter that is the decimal separator among them); for --check, a table with no column "
    "of answers; an input file that is not found, cannot be opened, is "
    "a folder or a device; a table with no header, or with a header that is refused (its line "
    "is named); an output that cannot be written: one of the inputs by any name, /dev/stdin, a "
    "closed standard output, a folder that is missing or read-only; a folder for the notes that "
    "cannot be made (a file in its place, no folder above it, no right) or written into; a write "
    "that fails (a full "
    "disk, a closed pipe), which stops the run at once.";

// Words joined into lines of at most 79 characters; a dash stays at the end
// of its line, never begins the next.
void printWrapped(std::string_view text) {
    constexpr std::size_t width = 79;
    // Counts characters and not bytes, since a Cyrillic letter takes two bytes in UTF-8: "руль" is
    // 8 bytes but 4 characters. Bytes of the form 10xxxxxx continue a character and are skipped. A
    // combining mark counts as a character of its own.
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
        // The last word has no space after it and needs its own case: npos + 1 wraps to 0, so
        // substr would give the whole remaining text again and the loop would not end.
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // The 1 is the space before the word. With 70 characters used, a word of 8 makes exactly
        // 79 and stays, while one of 9 makes 80 and starts a new line. A word longer than the
        // width is accepted on an empty line, so no blank line is printed before it.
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
    // The last line has no following word to push it out, so it is written here. An empty text
    // gives one empty line.
    files::standardOutput() << line << '\n';
}

std::vector<std::string> helpNotes() {
    std::string diagram =
        "Диаграмма в CSV: столбцы case (ahead, astern, emergency), kind (point; design — "
        "расчетный угол; largest — наибольший момент; balance — смена знака момента), angle "
        "(рад), degrees (°)";
    // The first three rows of resultFields are the loads of one case, in the order force, arm,
    // moment, and diagramLoadColumns must keep that order: its third name, "moment", takes the
    // unit of resultFields[2].
    for (std::size_t kind = 0; kind < diagramLoadColumns.size(); ++kind) {
        diagram += ", " + std::string(diagramLoadColumns[kind]) + " ("
                   + std::string(resultFields[kind].unit) + ")";
    }
    // The order here is the order of printing, in the help and in the Russian manual page. With
    // the windows built in, the paragraph on a table's notes is then put second, right after the
    // one on the table's columns, so the first element must stay tableColumns().
    std::vector<std::string> notes{
        tableColumns(),
        "Единицы: " + inputUnits() + " КПД даются в процентах: 97, а не 0,97.",
        "Результаты: столбцы исходных данных, как они прочитаны, затем " + resultUnits()
            + "Ahead — передний ход, Astern — задний ход, Emergency — запасной привод; "
              "с --stock затем "
            + stockUnits()
            + " — наибольший по модулю момент переднего и заднего хода, диаметр баллера по "
              "кручению при [τ] строки и мощности главного и вспомогательного рулевых "
              "приводов, как в окне диаграммы; столбец "
            + std::string(warningColumn)
            + " — что в исходных данных похоже на описку (КПД долей, Fp не равна h·b, λ не "
              "равно h/b, осадка больше ширины, руль или винт больше осадки), а результаты "
              "остаются; последний столбец error — почему у варианта нет результатов (пусто, "
              "если они есть). Перенесённый текст, что начинается с =, +, -, @, табуляции или "
              "возврата "
              "каретки и не является числом, пишется в CSV с апострофом впереди, чтобы Excel "
              "не принял его за формулу.",
        diagram + ".",
        "Проверка ответов (--check): таблица вариантов, в которой ответы студентов стоят в "
        "столбцах с именами результатов или --stock; пустая ячейка — ответа нет. Каждая "
        "строка рассчитывается заново и записывается целиком, со столбцом "
            + std::string(verdictColumn)
            + ": пусто, если все ответы в пределах допуска, иначе, например, «momentAstern: "
              "3,1 % (верно 81 291,09)»; у строки, которую нельзя рассчитать, — причина. "
              "Допуск относительный: 0,5% по умолчанию, или --tolerance 0,1% или 0.001.",
        "Варианты для раздачи (--make-variants): по кругу все четыре класса судов и оба "
        "расположения руля, в каждой восьмёрке вариантов — по одному на каждое сочетание; "
        "каждый вариант считается без ошибок и предупреждений, площадь пера равна h·b, "
        "удлинение — h/b; "
        "таблица через точку с запятой с десятичной запятой (или как заданы --delimiter и "
        "--decimal)."};
#ifndef RUDDER_WITHOUT_WINDOWS
    // A build without the windows writes no notes.
    notes.insert(notes.begin() + 1, tableNotes());
#endif
    return notes;
}

} // namespace rudder::cli
