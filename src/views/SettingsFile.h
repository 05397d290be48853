#pragma once

#include <QString>

// Where Ambrel keeps what it remembers between runs (recent files, typed
// rolls, window sizes): one INI file, $XDG_CONFIG_HOME/Ambrel/Ambrel.ini.
namespace SettingsFile {

QString Path();

}  // namespace SettingsFile
