#pragma once

#include <QObject>

class QApplication;

// Keyboard focus shows from the moment a window opens. Qt's styles draw the
// focus frame of a button, a check box or a list's current item only once
// the keyboard has moved the focus in that window, so the control a window
// opens on would otherwise show nothing; a keyboard user then cannot tell
// where the first key goes.
class VisibleFocus : public QObject {
public:
    // Watches every window `app` shows, for as long as it runs.
    static void Install(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
