#pragma once

#include <QString>
#include <QStringList>

// Makes Ambrel known to the desktop for this user, once: its menu entry, the
// .amb document type and their icons. Does nothing when they are already
// installed, and never fails the program's start.
namespace DesktopIntegration {
void EnsureRegistered();

// Starts `tool` with `arguments` when the machine has it on its PATH; false,
// and nothing run, when it does not.
bool RunIfInstalled(const QString& tool, const QStringList& arguments);
}  // namespace DesktopIntegration
