/*
 * Builds the title page form from the titleFields table and reads it back into a TitlePage. The
 * constructor makes one line per table entry and stores it in fields_ under its enum value, where
 * field() and page() find it again. askTitlePage() runs the dialog and reads the page only after
 * it is accepted.
 */
#include "ui/main/title_page_dialog.h"

#include "files/design_file.h"
#include "files/qt_text.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rudder::ui {

namespace {

// Room for an institution's full name without scrolling the line.
constexpr int fieldWidth = 460;

} // namespace

TitlePageDialog::TitlePageDialog(const TitlePage& page, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Титульный лист"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("С этими данными записка откроется титульным листом. "
                                           "Пустые поля на листе не печатаются."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* form = new QFormLayout;
    for (const TitleFieldFacts& f : titleFields) {
        auto* line = new QLineEdit(this);
        const QString caption = qtText(f.caption);
        line->setAccessibleName(caption);
        line->setObjectName(QStringLiteral("txt") + qtText(f.key));
        // A longer text in the given page is cut to this length when it is set below.
        line->setMaxLength(static_cast<int>(files::maxFieldTextLength)); // as a file holds it
        line->setMinimumWidth(fieldWidth);
        QString text = QString::fromStdString(page[f.field]);
        // Only the line is filled in; the page passed in stays as it was, and a cancelled dialog
        // leaves no year behind.
        if (f.field == TitleField::year && text.isEmpty()) {
            text = QString::number(QDate::currentDate().year());
        }
        line->setText(text);
        auto* label = new QLabel(caption + QLatin1Char(':'), this);
        label->setBuddy(line);
        form->addRow(label, line);
        // The index is the enum's value, not the place in titleFields, so the table's order can
        // change without breaking field().
        fields_[static_cast<std::size_t>(f.field)] = line;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    fields_.front()->setFocus();
}

TitlePage TitlePageDialog::page() const {
    TitlePage page;
    for (const TitleFieldFacts& f : titleFields) {
        page[f.field] = field(f.field)->text().trimmed().toStdString();
    }
    // An empty page accepted untouched comes back with the year filled in by the constructor.
    // Compared with a page of that year alone it is equal, so the result is an empty page.
    TitlePage yearAlone;
    yearAlone[TitleField::year] = page[TitleField::year];
    return page == yearAlone ? TitlePage{} : page;
}

// No value means cancelled, while an empty page means the user accepted with nothing to print;
// callers must tell the two apart.
std::optional<TitlePage> askTitlePage(const TitlePage& page, QWidget* parent) {
    TitlePageDialog dialog(page, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.page();
}

} // namespace rudder::ui
