/*
 * Finds the design path among the command line's arguments and has the main window open it.
 */
#include "ui/main/start_design.h"

#include "ui/main/frmMain.h"

namespace rudder::ui {

QString designArgument(const QStringList& arguments) {
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == QStringLiteral("--")) {
            options = false;
        } else if (!options || !argument.startsWith(QLatin1Char('-'))) {
            // For "rudder-loads -x -- -a.rudder" this is "-a.rudder": "-x" is skipped, and after
            // "--" a leading dash no longer matters.
            return argument;
        }
    }
    return {};
}

void openDesignArgument(FrmMain& window, const QStringList& arguments) {
    if (const QString path = designArgument(arguments); !path.isEmpty()) {
        window.designs().open(path);
    }
}

} // namespace rudder::ui
