#pragma once

// The two worked examples as the main window shows them: the fields as a
// student types them (from example_inputs.h), the nine results, and the
// print sheet after a calculation.

#include "core/design.h"
#include "tests/example_inputs.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <map>

namespace rudder::testdata {

// Texts by object name.
using FieldTexts = std::map<QString, QString>;

// The example's texts by the names of the main window's fields (txtV, txthval).
inline FieldTexts windowTexts(const WorkedExample& example) {
    FieldTexts texts;
    for (const ExampleField& f : example.fields) {
        texts["txt" + QString::fromUtf8(fieldKey(f.field))] = QString::fromUtf8(f.typed);
    }
    return texts;
}

// Side rudder, class O, below the water (the window's start choices).
inline const FieldTexts typedFirstExample = windowTexts(firstWorkedExample);
inline const FieldTexts firstExampleResults = {
    {"txtPP", "123027,6"},  {"txtY", "0,04828799"},    {"txtMP", "5940,756"},
    {"txtPZ", "46089,05"},  {"txtYz", "-0,701712"},    {"txtMZ", "-32341,24"},
    {"txtPZa", "22509,94"}, {"txtYx", "-0,002914891"}, {"txtMZa", "-65,61401"},
};

// A rudder in the centre plane breaking the surface, class P.
inline const FieldTexts typedSecondExample = windowTexts(secondWorkedExample);
inline const FieldTexts secondExampleResults = {
    {"txtPP", "285761,4"},  {"txtY", "-0,01145238"}, {"txtMP", "-3272,647"},
    {"txtPZ", "152870,5"},  {"txtYz", "-0,8114523"}, {"txtMZ", "-124047,2"},
    {"txtPZa", "50073,01"}, {"txtYx", "-0,0823471"}, {"txtMZa", "-4123,367"},
};

// A field of the print sheet is named after its twin on the main window
// plus "p"; the three arm fields alone share their twins' names.
inline QString sheetName(const QString& windowName) {
    return windowName.startsWith("txtY") ? windowName : windowName + 'p';
}

// The sheet after the example's calculation. It echoes each input as the
// number read, formatted again; the examples' texts are already written that
// way (no "1,50"), so the echo is the typed text.
inline FieldTexts expectedSheet(const FieldTexts& typed, const FieldTexts& results) {
    FieldTexts sheet;
    for (const FieldTexts* texts : {&typed, &results}) {
        for (const auto& [name, text] : *texts) {
            sheet[sheetName(name)] = text;
        }
    }
    return sheet;
}

inline const FieldTexts firstExampleSheet = expectedSheet(typedFirstExample, firstExampleResults);

// Sets the fields' texts at once, as a paste would.
inline void setTexts(QWidget& window, const FieldTexts& texts) {
    for (const auto& [name, text] : texts) {
        window.findChild<QLineEdit*>(name)->setText(text);
    }
}

} // namespace rudder::testdata
