#pragma once

// The calculation note a student hands in: the inputs, the two range checks,
// every step of the calculation with its formula and its numbers, the nine
// loads and the moment diagram with its summary, on A4. It is made from the
// quantities the calculation stored, never calculated a second time, so it
// cannot disagree with the window.

#include "core/load_diagram.h"
#include "core/load_steps.h"
#include "core/plausibility.h"
#include "core/stock_sizing.h"
#include "core/title_page.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace rudder::ui {

struct NoteContent {
    QString designName; // the design file's name, or empty for a design without one
    QDate date;
    QString version; // the program's
    RudderInput input;
    LoadSteps steps;
    LoadDiagram diagram;
    // The stock and steering gear, or why there are none ([τ] refused).
    std::optional<StockSizing> stock;
    QString noStock;
    // The note's first page, alone on it; none when empty.
    TitlePage titlePage;
    // Inputs that are legal but look like a slip, told as a remark.
    std::vector<InputWarning> warnings;
};

// What the note holds for a calculation, the steps it stored and the [τ]
// typed (with the file's decimal point); throws CalculationError where the
// diagram faults.
NoteContent noteContent(const RudderInput& input, const LoadSteps& steps, const QString& designName,
                        const QString& version, const std::string& allowableShearStress);

// The note as an OpenDocument text (the diagram a 300 dpi picture) and as
// PDF (the diagram in vector graphics, the pages numbered). Throws Failure
// where the document cannot be made.
QByteArray noteOdt(const NoteContent& note);
QByteArray notePdf(const NoteContent& note);

enum class NoteFormat { Odt, Pdf };

// The format a file name asks for by its extension (.odt, .pdf in any case).
std::optional<NoteFormat> noteFormatOf(const QString& path);

// The note in that format, replacing a file of that name whole or not at
// all; throws Failure with the reason in Russian, naming the file. The
// path as the system's bytes ("-": standard output), or as a window's name.
void saveNote(const NoteContent& note, NoteFormat format, const std::string& path);
void saveNote(const NoteContent& note, NoteFormat format, const QString& path);

// The note's text as HTML, the diagram left out: for tests and for looking.
QString noteHtml(const NoteContent& note);

} // namespace rudder::ui
