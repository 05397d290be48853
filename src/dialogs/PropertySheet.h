#pragma once

class CAmbrelSet;
class QWidget;

// Shows "Dice Roll Set Properties" for `set` and stores the values back only
// after OK. Returns true when the set was changed through OK.
bool EditProperties(CAmbrelSet& set, QWidget* parent);
