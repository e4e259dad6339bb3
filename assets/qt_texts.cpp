#include "assets/qt_texts.h"

#include <QTranslator>

// Q_INIT_RESOURCE names a global symbol, so it is called from the global
// namespace; without the call the static library's resource would be left out.
static void initialiseQtTextsResource() {
    Q_INIT_RESOURCE(qt_texts);
}

namespace rudder::assets {

bool loadMissingQtTexts(QTranslator& translator) {
    initialiseQtTextsResource();
    return translator.load(QStringLiteral(":/texts/qt_texts_ru.qm"));
}

} // namespace rudder::assets
