#include "views/SettingsFile.h"

#include <QStandardPaths>

namespace SettingsFile {

QString Path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Ambrel/Ambrel.ini";
}

}  // namespace SettingsFile
