/*
 * Asks in a modal box whether to calculate again and reports the answer; it calculates nothing
 * itself.
 */
#include "ui/main/stale_results.h"

#include <QMessageBox>
#include <QPushButton>

namespace rudder::ui {

bool askToRecalculate(QWidget& window) {
    QMessageBox box(QMessageBox::Question, window.windowTitle(),
                    QStringLiteral("Исходные данные изменены после расчета. Рассчитать заново?"),
                    QMessageBox::NoButton, &window);
    QPushButton* calculate = box.addButton(QStringLiteral("Рассчитать"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(calculate);
    // Esc and closing the box count as this button, so the function returns false for both.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == calculate;
}

} // namespace rudder::ui
