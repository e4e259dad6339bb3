#pragma once

// Results that no longer belong to the inputs beside them are not handed
// over without a word: before the note, the report, the copy or the print
// of such results the window asks whether to calculate again.

class QWidget;

namespace rudder::ui {

// «Исходные данные изменены после расчета. Рассчитать заново?», with
// «Рассчитать» and «Отмена» (also Esc); true for «Рассчитать».
bool askToRecalculate(QWidget& window);

} // namespace rudder::ui
