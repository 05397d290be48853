#pragma once

#include <QDir>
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

// A file's path as a message shows it: never broken across lines (a word
// joiner after each place a line could break, a no-break space for a
// blank), its middle left out past kLongestShownPath characters; the box
// that shows it then offers the whole path (Modal::Message).
inline constexpr qsizetype kLongestShownPath = 60;
inline QString UnbrokenPath(const QString& path)
{
    QString shown = QDir::toNativeSeparators(path);
    if (shown.size() > kLongestShownPath) {
        const qsizetype head = kLongestShownPath / 3;
        shown = shown.left(head) + QChar(0x2026) + shown.right(kLongestShownPath - head - 1);
    }
    QString unbroken;
    for (const QChar c : shown) {
        unbroken += c == ' ' ? QChar(0x00a0) : c;
        if (!c.isLetterOrNumber() && c != ' ')
            unbroken += QChar(0x2060);
    }
    return unbroken;
}
