#pragma once

#include <QLocale>

class QCoreApplication;

namespace Translations {

// Makes the desktop program speak `language` where it has a catalogue for it
// (its own and Qt's, for the standard dialogs and buttons), English
// elsewhere. By default the user's language, as the system says
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Replaces what an earlier call set.
// Numbers follow the language too where the system sets no locale (C).
void Install(QCoreApplication& app, const QLocale& language = QLocale::system());

}  // namespace Translations
