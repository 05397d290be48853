#include "framework/gui/ModalHook.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <QWidget>

namespace Modal {
namespace {
Hook& CurrentHook()
{
    static Hook hook;
    return hook;
}
}  // namespace

void SetHook(Hook hook) { CurrentHook() = std::move(hook); }

int Exec(QDialog* dialog)
{
    // Centred on the window it belongs to, whatever the window manager would
    // do, but never past the screen's edges: a dialog taller than its window
    // would lose its top.
    if (QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr) {
        dialog->adjustSize();
        QPoint place = owner->geometry().center() - dialog->rect().center();
        if (const QScreen* screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - dialog->width())));
            place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - dialog->height())));
        }
        dialog->move(place);
    }
    if (CurrentHook()) {
        QPointer<QDialog> guarded(dialog);
        Hook hook = CurrentHook();
        QTimer::singleShot(0, dialog, [guarded, hook] {
            if (guarded)
                hook(guarded);
        });
    }
    return dialog->exec();
}

QMessageBox::StandardButton Message(QWidget* parent, const QString& caption, const QString& text,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton, const QString& detail)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setInformativeText(detail);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    Exec(&box);
    auto pressed = box.standardButton(box.clickedButton());
    if (pressed == QMessageBox::NoButton)
        pressed = box.escapeButton() ? box.standardButton(box.escapeButton()) : QMessageBox::Cancel;
    return pressed;
}

}  // namespace Modal
