#include "dialogs/PropertySheet.h"

bool EditProperties(CAmbrelSet&, QWidget*) { return false; }
