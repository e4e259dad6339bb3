#pragma once

// The two worked examples as a student types them into the main window,
// field by field with decimal commas, and the nine results it shows.

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <map>

namespace rudder::testdata {

using FieldTexts = std::map<QString, QString>;

// Side rudder, class O, below the water (the window's start choices).
inline const FieldTexts typedFirstExample = {
    {"txtV", "7"},    {"txtN", "600000"}, {"txthval", "98"}, {"txthv", "65"}, {"txtDv", "1,5"},
    {"txtL", "60"},   {"txtB", "10"},     {"txtT", "3"},     {"txtFp", "3"},  {"txtH", "2"},
    {"txtbr", "1,5"}, {"txtJ", "1,33"},   {"txtK", "0,25"},  {"txtz", "0,7"}, {"txtxi", "0,28"},
};
inline const FieldTexts firstExampleResults = {
    {"txtPP", "123027,6"},  {"txtY", "0,04828799"},    {"txtMP", "5940,756"},
    {"txtPZ", "46089,05"},  {"txtYz", "-0,701712"},    {"txtMZ", "-32341,24"},
    {"txtPZa", "22509,94"}, {"txtYx", "-0,002914891"}, {"txtMZa", "-65,61401"},
};

// Centre-plane rudder, class P, above the water.
inline const FieldTexts typedSecondExample = {
    {"txtV", "10"}, {"txtN", "1500000"}, {"txthval", "97"}, {"txthv", "60"},  {"txtDv", "2,2"},
    {"txtL", "80"}, {"txtB", "12"},      {"txtT", "4"},     {"txtFp", "5"},   {"txtH", "2,5"},
    {"txtbr", "2"}, {"txtJ", "1,25"},    {"txtK", "0,3"},   {"txtz", "0,65"}, {"txtxi", "0,27"},
};
inline const FieldTexts secondExampleResults = {
    {"txtPP", "285761,4"},  {"txtY", "-0,01145238"}, {"txtMP", "-3272,647"},
    {"txtPZ", "152870,5"},  {"txtYz", "-0,8114523"}, {"txtMZ", "-124047,2"},
    {"txtPZa", "50073,01"}, {"txtYx", "-0,0823471"}, {"txtMZa", "-4123,367"},
};

// Sets the fields' texts at once, as a paste would.
inline void setTexts(QWidget& window, const FieldTexts& texts) {
    for (const auto& [name, text] : texts) {
        window.findChild<QLineEdit*>(name)->setText(text);
    }
}

} // namespace rudder::testdata
