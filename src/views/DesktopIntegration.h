#pragma once

// Makes Ambrel known to the desktop for this user, once: its menu entry, the
// .amb document type and their icons. Does nothing when they are already
// installed, and never fails the program's start.
namespace DesktopIntegration {
void EnsureRegistered();
}
