#include "views/mainwindow/ReadyDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <set>

namespace ReadyDocuments {
namespace {

// The titles of the documents Ambrel ships, by file name; another file in
// the folders is shown by its name.
struct Title {
    const char* file;
    const char* title;
};

constexpr Title kTitles[] = {
    {"fifth-edition-fantasy", QT_TRANSLATE_NOOP("ReadyDocuments", "Fifth-edition fantasy")},
    {"percentile-horror", QT_TRANSLATE_NOOP("ReadyDocuments", "Percentile horror")},
    {"d10-pools", QT_TRANSLATE_NOOP("ReadyDocuments", "Classic and chronicle d10 pools")},
    {"gothic-pools", QT_TRANSLATE_NOOP("ReadyDocuments", "Modern gothic d10 pools")},
    {"cyberpunk-pools", QT_TRANSLATE_NOOP("ReadyDocuments", "Cyberpunk d6 pools")},
    {"heist-pools", QT_TRANSLATE_NOOP("ReadyDocuments", "Heist pools: the highest die")},
    {"pulp-trait-dice", QT_TRANSLATE_NOOP("ReadyDocuments", "Pulp trait and wild die")},
    {"survival-pools", QT_TRANSLATE_NOOP("ReadyDocuments", "Survival pools of sixes")},
    {"fudge-ladder", QT_TRANSLATE_NOOP("ReadyDocuments", "Fudge dice on the ladder")},
    {"2d6-moves", QT_TRANSLATE_NOOP("ReadyDocuments", "2d6 moves")},
};

QString TitleOf(const QString& base)
{
    for (const Title& t : kTitles)
        if (base == QLatin1String(t.file))
            return QCoreApplication::translate("ReadyDocuments", t.title);
    return base;
}

QStringList Folders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders = {program + "/../templates", program + "/../share/ambrel/templates"};
    folders += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "ambrel/templates",
                                         QStandardPaths::LocateDirectory);
    return folders;
}

}  // namespace

std::vector<Document> Find()
{
    std::vector<Document> found;
    std::set<QString> names;
    for (const QString& folder : Folders()) {
        const QFileInfoList files = QDir(folder).entryInfoList({"*.amb"}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& file : files)
            if (names.insert(file.completeBaseName()).second)
                found.push_back({TitleOf(file.completeBaseName()), file.absoluteFilePath()});
    }
    std::sort(found.begin(), found.end(),
              [](const Document& a, const Document& b) { return a.title.localeAwareCompare(b.title) < 0; });
    return found;
}

}  // namespace ReadyDocuments
