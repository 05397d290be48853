#include "framework/gui/WindowPlacement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace WindowPlacement {

namespace {

QPoint WithinScreen(QPoint place, const QWidget* window, const QScreen* screen)
{
    if (!screen)
        return place;
    const QRect room = screen->availableGeometry();
    // A window manager adds a frame and a title bar; before the window is
    // shown they are not known, so the style's title bar stands in for them.
    QSize size = window->frameGeometry().size().expandedTo(window->size());
    if (window->isWindow() && size == window->size())
        size.rheight() += window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 8;
    place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    return place;
}

}  // namespace

void CentreOn(QWidget* window, const QWidget* owner)
{
    if (!owner)
        return;
    const QWidget* ownerWindow = owner->window();
    const QPoint place = ownerWindow->geometry().center() - window->rect().center();
    window->move(WithinScreen(place, window, ownerWindow->screen()));
}

void KeepOnScreen(QWidget* window)
{
    const QPoint place = WithinScreen(window->pos(), window, window->screen());
    if (place != window->pos())
        window->move(place);
}

}  // namespace WindowPlacement
