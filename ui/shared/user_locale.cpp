/*
 * Reduces the default locale's decimal mark to a point or, for anything else, a comma.
 */
#include "ui/shared/user_locale.h"

#include <QLocale>
#include <QString>

namespace rudder::ui {

char decimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point == QStringLiteral(".") ? '.' : ',';
}

} // namespace rudder::ui
