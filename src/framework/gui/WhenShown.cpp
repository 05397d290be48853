#include "framework/gui/WhenShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

WhenShown::WhenShown(std::function<void()> then, QObject* parent) : QObject(parent), m_then(std::move(then))
{
    // The application's filter sees the expose before the window handles it,
    // and some platforms expose a window inside show() itself: install this
    // before showing.
    QCoreApplication::instance()->installEventFilter(this);
}

bool WhenShown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && m_then) {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isTopLevel() && window->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued behind the paint the expose brings.
            QTimer::singleShot(0, this, std::exchange(m_then, nullptr));
        }
    }
    return false;
}
