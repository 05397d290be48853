#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text that the desktop program shows in the user's language. It is
// the English text itself here, where Qt is unknown; the translators' tool
// (lupdate, told that AMBREL_TEXT is QT_TRANSLATE_NOOP) collects it under
// `context`. The desktop program looks it up with
// QCoreApplication::translate(context, text) where it shows it, or, for a
// text the core fills in itself, through Translated. ambrel-cli stays English.
#define AMBREL_TEXT(context, text) text

namespace Translatable {

// Gives a marked text in the user's language, in the model's single-byte
// code page.
using Translator = std::string (*)(const char* context, const char* text);

// Set once by the desktop program at its start, before any other thread runs.
void SetTranslator(Translator translator);

// `text` in the user's language where a translator is set; else as it is.
std::string Translated(const char* context, const char* text);

// `format` with %1 to %9 replaced by `args` in order (any other % stays).
std::string Filled(std::string_view format, std::initializer_list<std::string_view> args);

// Translated, then filled: the order of the parts may differ by language.
std::string Translated(const char* context, const char* text, std::initializer_list<std::string_view> args);

}  // namespace Translatable
