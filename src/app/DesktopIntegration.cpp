#include "app/DesktopIntegration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace DesktopIntegration {
namespace {

bool WriteIfMissing(const QString& path, const QByteArray& contents)
{
    if (QFileInfo::exists(path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
}

QByteArray Resource(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's path as the Exec key wants it: quoted, with the reserved
// characters escaped.
QString QuotedExec(QString path)
{
    for (const QString& special :
         {QStringLiteral("\\"), QStringLiteral("\""), QStringLiteral("`"), QStringLiteral("$")})
        path.replace(special, "\\" + special);
    path.replace("%", "%%");
    return "\"" + path + "\"";
}

}  // namespace

// A missing desktop database tool is no fault (the entry works without its
// cache); only a program that exists is run.
bool RunIfInstalled(const QString& tool, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}

void EnsureRegistered()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return;
    // An installed copy (system-wide or earlier) is left as it is.
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation, "applications/ambrel.desktop").isEmpty()) {
        // The installed entry, run from where this program is.
        QStringList lines = QString::fromUtf8(Resource(":/ambrel.desktop")).split('\n');
        for (QString& line : lines)
            if (line.startsWith("Exec=ambrel "))
                line = "Exec=" + QuotedExec(QCoreApplication::applicationFilePath()) + line.mid(11);
        const QByteArray entry = lines.join('\n').toUtf8();
        if (WriteIfMissing(data + "/applications/ambrel.desktop", entry))
            RunIfInstalled("update-desktop-database", {data + "/applications"});
    }
    const QByteArray icon = Resource(":/icons/ambrel.svg");
    bool iconsWritten = false;
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation, "icons/hicolor/scalable/apps/ambrel.svg").isEmpty())
        iconsWritten = WriteIfMissing(data + "/icons/hicolor/scalable/apps/ambrel.svg", icon);
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation, "mime/packages/ambrel.xml").isEmpty()) {
        iconsWritten |= WriteIfMissing(data + "/icons/hicolor/scalable/mimetypes/application-x-ambrel.svg", icon);
        if (WriteIfMissing(data + "/mime/packages/ambrel.xml", Resource(":/ambrel-mime.xml")))
            RunIfInstalled("update-mime-database", {data + "/mime"});
    }
    // A theme folder without its cache makes every program that asks the
    // theme for an icon search it file by file.
    if (iconsWritten)
        RunIfInstalled("gtk-update-icon-cache", {"-f", "-t", data + "/icons/hicolor"});
}

}  // namespace DesktopIntegration
