#include "framework/gui/FileNames.h"

#include <QDir>
#include <QUrl>

#include <climits>
#include <unistd.h>

namespace FileNames {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the UTF-8 character at `at` and its code point, or 0 where
// the bytes there are not one (overlong forms and surrogates included).
int Utf8At(const QByteArray& bytes, qsizetype at, char32_t& code)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool IsEscape(QChar c) { return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF; }

}  // namespace

QString FromBytes(const QByteArray& name)
{
    QString text;
    text.reserve(name.size());
    for (qsizetype at = 0; at < name.size();) {
        char32_t code = 0;
        if (const int length = Utf8At(name, at, code)) {
            text += QString::fromUcs4(&code, 1);
            at += length;
        } else {
            text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(name[at])));
            ++at;
        }
    }
    return text;
}

QByteArray ToBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsEscape(name[i]))
            continue;
        bytes += QStringView(name).mid(start, i - start).toUtf8();
        if (i < name.size())
            bytes += static_cast<char>(name[i].unicode() - kEscapeBase);
        start = i + 1;
    }
    return bytes;
}

QString Shown(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown)
        if (IsEscape(c))
            c = QChar::ReplacementCharacter;
    return shown;
}

QString FromUrl(const QUrl& url)
{
    return FromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString Absolute(const QString& name)
{
    if (name.isEmpty())
        return name;
    if (name.startsWith('/'))
        return QDir::cleanPath(name);
    char folder[PATH_MAX];
    const QString current = ::getcwd(folder, sizeof folder) ? FromBytes(folder) : QDir::currentPath();
    return QDir::cleanPath(current + '/' + name);
}

QString FileName(const QString& name) { return name.mid(name.lastIndexOf('/') + 1); }

}  // namespace FileNames
