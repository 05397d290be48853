#pragma once

// Marks a text that the desktop program shows in the user's language. It is
// the English text itself here, where Qt is unknown; the translators' tool
// (lupdate, told that AMBREL_TEXT is QT_TRANSLATE_NOOP) collects it under
// `context`, and the desktop program looks it up with
// QCoreApplication::translate(context, text) where it shows it. ambrel-cli
// stays English.
#define AMBREL_TEXT(context, text) text
