#include "framework/gui/ModalHook.h"

#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "framework/gui/QtText.h"
#include "framework/gui/WindowPlacement.h"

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
    // Centred on the window it belongs to: a dialog taller than its window
    // would otherwise lose its top past the screen's edge.
    if (QWidget* owner = dialog->parentWidget()) {
        if (!dialog->testAttribute(Qt::WA_Resized))
            dialog->adjustSize();  // a size the caller gave stays
        WindowPlacement::CentreOn(dialog, owner);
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
                                    QMessageBox::StandardButton defaultButton, const QString& detail,
                                    const QString& path)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setInformativeText(detail);
    if (QDir::toNativeSeparators(path).size() > kLongestShownPath)
        box.setDetailedText(QDir::toNativeSeparators(path));
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    Exec(&box);
    auto pressed = box.standardButton(box.clickedButton());
    if (pressed == QMessageBox::NoButton)
        pressed = box.escapeButton() ? box.standardButton(box.escapeButton()) : QMessageBox::Cancel;
    return pressed;
}

}  // namespace Modal
