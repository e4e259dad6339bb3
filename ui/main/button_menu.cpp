#include "ui/main/button_menu.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace rudder::ui {

std::vector<QAction*> attachMenu(QPushButton& button, QWidget& window,
                                 const std::vector<MenuEntry>& entries) {
    auto* menu = new QMenu(&button);
    std::vector<QAction*> actions;
    for (const MenuEntry& entry : entries) {
        if (entry.fill) {
            QMenu* submenu = menu->addMenu(entry.text);
            QObject::connect(submenu, &QMenu::aboutToShow, &window, [submenu, fill = entry.fill] {
                submenu->clear();
                fill(*submenu);
            });
            actions.push_back(submenu->menuAction());
            continue;
        }
        QAction* action = menu->addAction(entry.text);
        actions.push_back(action);
        action->setShortcut(entry.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window, entry.run);
        window.addAction(action); // the shortcut also while the menu is closed
    }
    // Popped up rather than set as the button's menu, so that the button
    // keeps the face of the others (no menu arrow).
    QObject::connect(&button, &QPushButton::clicked, menu, [&button, menu] {
        menu->popup(button.mapToGlobal(QPoint(0, button.height())));
    });
    return actions;
}

} // namespace rudder::ui
