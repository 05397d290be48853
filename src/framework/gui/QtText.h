#pragma once

#include <QLocale>
#include <QString>
#include <string>

#include "framework/CodePage.h"

// Between the model's Windows-1252 texts and Qt's Unicode strings.
inline QString ToQString(const std::string& singleByte)
{
    const std::u16string wide = CodePage::ToUtf16(singleByte);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

inline std::string FromQString(const QString& text)
{
    return CodePage::FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

// A number Ambrel formats itself ("12.5000%", "3.1e-9%", "12.2446") with the
// user's decimal sign.
inline QString LocalNumber(const std::string& formatted)
{
    return QString::fromStdString(formatted).replace(QChar('.'), QLocale().decimalPoint());
}
