#pragma once

// Qt's own dialogs in Russian: Debian's qtbase_ru, and the program's own
// translation of the few words that it leaves in English (the file dialog's
// «Folder»).

class QTranslator;

namespace rudder::assets {

// Loads the program's own part; false when it could not be read.
bool loadMissingQtTexts(QTranslator& translator);

} // namespace rudder::assets
