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

std::string Filled(std::string_view format, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t arg = i + 1 < format.size() && format[i] == '%' ? static_cast<size_t>(format[i + 1] - '1') : 9;
        if (arg < args.size()) {
            out += *(args.begin() + arg);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string Translated(const char* context, const char* text, std::initializer_list<std::string_view> args)
{
    return Filled(Translated(context, text), args);
}

}  // namespace Translatable
