#pragma once

// A menu under a push button, as the main window's «Файл» is: its entries,
// their shortcuts, and submenus filled as they open.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace rudder::ui {

// One entry of the menu.
struct MenuEntry {
    QString text;
    QKeySequence shortcut;
    std::function<void()> run;
    // Set for a submenu instead of run: fills the emptied submenu each time
    // it opens.
    std::function<void(QMenu&)> fill = {};
};

// A menu that pops up under the button when it is pressed; each entry's
// shortcut works anywhere in the window. The menu belongs to the button.
// Gives the entries' actions in their order (a submenu's own action).
std::vector<QAction*> attachMenu(QPushButton& button, QWidget& window,
                                 const std::vector<MenuEntry>& entries);

} // namespace rudder::ui
