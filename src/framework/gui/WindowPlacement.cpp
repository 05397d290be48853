#include "framework/gui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace WindowPlacement {

void CentreOn(QWidget* window, const QWidget* owner)
{
    if (!owner)
        return;
    const QWidget* ownerWindow = owner->window();
    QPoint place = ownerWindow->geometry().center() - window->rect().center();
    if (const QScreen* screen = ownerWindow->screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - window->width())));
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - window->height())));
    }
    window->move(place);
}

}  // namespace WindowPlacement
