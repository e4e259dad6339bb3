#pragma once

// «Файл → Титульный лист…»: the title page of the design's note, a line for
// each of its texts, as the table of the title page's fields lists them.

#include "core/title_page.h"

#include <QDialog>
#include <array>
#include <optional>

class QLineEdit;

namespace rudder::ui {

class TitlePageDialog : public QDialog {
    Q_OBJECT

public:
    // Shows `page`; an empty year stands as this year.
    explicit TitlePageDialog(const TitlePage& page, QWidget* parent = nullptr);

    // The texts as they stand, trimmed. A year with nothing else is no
    // page: a note does not open with a page that bears only a year.
    TitlePage page() const;
    QLineEdit* field(TitleField f) const { return fields_[static_cast<std::size_t>(f)]; }

private:
    std::array<QLineEdit*, titleFields.size()> fields_{};
};

// The page after the dialog, or nothing when the user cancels it.
std::optional<TitlePage> askTitlePage(const TitlePage& page, QWidget* parent);

} // namespace rudder::ui
