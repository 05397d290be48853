#pragma once

// Walks a window with the keyboard alone, as a user who never touches the
// mouse does: Tab from the focused control, and keys sent to whichever
// control has the focus.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

namespace KeyboardWalk {

// A key as a keyboard sends it: to the control that has the focus.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no control has the focus");
    QTest::keyClick(focus, key, modifiers);
}

inline QString Describe(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    QString name = widget->objectName();
    for (const QWidget* up = widget->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        name = up->objectName().isEmpty() ? QString() : up->objectName() + "/";
    return QString("%1 %2").arg(widget->metaObject()->className(), name);
}

// A radio button left unchecked in a group that has a checked one is
// reached by the arrows, not by Tab.
inline bool ReachedByArrows(const QWidget* widget)
{
    const auto* radio = qobject_cast<const QRadioButton*>(widget);
    if (!radio || radio->isChecked())
        return false;
    if (QButtonGroup* group = radio->group())
        return group->exclusive() && group->checkedButton();
    if (!radio->autoExclusive())
        return false;
    for (const QRadioButton* sibling : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->isChecked() && sibling->autoExclusive())
            return true;
    return false;
}

// The controls of `window` Tab should reach: enabled and shown ones that
// take the focus from the keyboard.
inline QList<QWidget*> Reachable(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || widget->focusProxy())
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !ReachedByArrows(widget))
            controls << widget;
    }
    return controls;
}

// Presses Tab from the focused control until the focus comes back to where
// it began, and returns each control it stopped at, in order. A control
// that keeps the focus after Tab (a table stepping from cell to cell) ends
// the walk and is returned twice; only a text browser steps through its
// links before Tab leaves it, as browsers do.
inline QList<QWidget*> TabStops()
{
    QList<QWidget*> stops;
    for (int i = 0; i < 100; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && !stops.isEmpty() && focus == stops.last() && qobject_cast<QTextBrowser*>(focus)) {
            QTest::keyClick(focus, Qt::Key_Tab);
            continue;
        }
        if (!focus || (!stops.isEmpty() && focus == stops.first()))
            break;
        const bool again = stops.contains(focus);
        stops << focus;
        if (again)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return stops;
}

inline QRect InWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Reading order from `a` to `b`: `b` is on a line below `a`, or to the
// right of it (on the same line, or at the top of the next column).
inline bool ReadsAfter(const QWidget* a, const QWidget* b)
{
    const QRect from = InWindow(a), to = InWindow(b);
    const int slack = 2;  // frames that touch
    return to.top() >= from.bottom() - slack || to.left() >= from.right() - slack;
}

// Whether the control shows that it has the focus: drawn with it, it looks
// different from drawn with the focus on `elsewhere` (a dialog's buttons
// show it as the default button that moves with the focus).
inline bool ShowsFocus(QWidget* control, QWidget* elsewhere)
{
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage focused = control->grab().toImage();
    elsewhere->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage unfocused = control->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return focused != unfocused;
}

// Tab reaches every control of `window`, in reading order, each showing
// its focus; Backtab walks the same way back. The focus starts where the
// window put it. Returns the stops.
inline QList<QWidget*> CheckTabOrder(QWidget* window)
{
    const QList<QWidget*> stops = TabStops();
    QStringList walked;
    for (const QWidget* stop : stops)
        walked << Describe(stop);
    const QString order = walked.join(" > ");
    [&] {
        QVERIFY2(!stops.isEmpty(), qPrintable(window->windowTitle() + ": nothing has the focus"));
        QVERIFY2(stops.size() == QSet<QWidget*>(stops.begin(), stops.end()).size(),
                 qPrintable("Tab keeps to one control: " + order));
        for (QWidget* control : Reachable(window))
            QVERIFY2(stops.contains(control), qPrintable("Tab never reaches " + Describe(control) + ": " + order));
        for (qsizetype i = 1; i < stops.size(); ++i) {
            // Wrapping from the last control to the first is the one step back.
            QVERIFY2(ReadsAfter(stops[i - 1], stops[i]),
                     qPrintable("out of reading order at " + Describe(stops[i]) + ": " + order));
        }
        // A window of one control has its focus nowhere else.
        for (qsizetype i = 0; i < stops.size() && stops.size() > 1; ++i)
            QVERIFY2(ShowsFocus(stops[i], stops[(i + 1) % stops.size()]),
                     qPrintable(Describe(stops[i]) + " shows no focus: " + order));
        // Backtab walks back the same way.
        stops.first()->setFocus(Qt::TabFocusReason);
        for (qsizetype i = stops.size() - 1; i >= 0; --i) {
            Press(Qt::Key_Backtab);
            QVERIFY2(QApplication::focusWidget() == stops[i],
                     qPrintable("Backtab reaches " + Describe(QApplication::focusWidget()) + " instead of " +
                                Describe(stops[i])));
        }
    }();
    return stops;
}

}  // namespace KeyboardWalk
