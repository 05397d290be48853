#pragma once

class QWidget;

// Where Ambrel's own windows open: over the window they belong to, whatever
// the window manager would do, and never past the screen's edges.
namespace WindowPlacement {

// Moves `window` so that it is centred on `owner`'s window, within the
// screen's free area; a window taller or wider than the screen keeps its
// top-left corner on it.
void CentreOn(QWidget* window, const QWidget* owner);

// Moves `window` back within its screen's free area where it has grown past
// an edge (a box that shows its details below), keeping its top-left corner
// on the screen.
void KeepOnScreen(QWidget* window);

}  // namespace WindowPlacement
