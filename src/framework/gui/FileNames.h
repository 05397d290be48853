#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// Linux file names are bytes, and not always UTF-8. The window keeps a name
// as a QString in which each byte that is not part of a UTF-8 character is
// the code unit U+DC80 + (byte - 0x80), as Python's "surrogateescape" does,
// so that the name goes back to the very bytes it came from. Qt's own
// conversions (QFile::encodeName, QFileInfo, QUrl::toLocalFile) would turn
// such a byte into U+FFFD, and the file could no longer be found.
namespace FileNames {

QString FromBytes(const QByteArray& name);
QByteArray ToBytes(const QString& name);
// The name as a user reads it: each byte that is not UTF-8 as U+FFFD.
QString Shown(const QString& name);
// The local file a file:// URL names, byte for byte.
QString FromUrl(const QUrl& url);
// The name made absolute against the current folder, "." and ".." resolved.
QString Absolute(const QString& name);
// The last part of the name.
QString FileName(const QString& name);

}  // namespace FileNames
