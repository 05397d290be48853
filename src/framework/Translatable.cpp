#include "framework/Translatable.h"

namespace Translatable {

namespace {
Translator s_translator = nullptr;
}

void SetTranslator(Translator translator) { s_translator = translator; }

std::string Translated(const char* context, const char* text)
{
    return s_translator ? s_translator(context, text) : std::string(text);
}

}  // namespace Translatable
