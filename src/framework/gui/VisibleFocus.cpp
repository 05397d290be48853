#include "framework/gui/VisibleFocus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void VisibleFocus::Install(QApplication& app)
{
    // Once: a second filter would only do the same again.
    if (!app.property("ambrelVisibleFocus").toBool()) {
        app.installEventFilter(new VisibleFocus(&app));
        app.setProperty("ambrelVisibleFocus", true);
    }
}

bool VisibleFocus::eventFilter(QObject* watched, QEvent* event)
{
    // The mark the styles look for, as if the keyboard had moved the focus;
    // Qt takes it away again when the focus moves otherwise (a window
    // opening, a click).
    if (event->type() == QEvent::FocusIn && watched->isWidgetType())
        static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
}
