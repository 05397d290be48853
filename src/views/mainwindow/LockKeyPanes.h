#pragma once

#include <QObject>

class QLabel;
class QStatusBar;
class QTimer;

// The status bar's CAP, NUM and SCRL panes: each shows its name while its
// key's lock is on, read from the machine's keyboard LEDs twice a second.
// Where the machine shows no lock state (a remote or virtual display) the
// panes are hidden, as an always empty pane would only mislead.
class LockKeyPanes : public QObject {
public:
    explicit LockKeyPanes(QStatusBar* bar);

private:
    void Update();

    QLabel* m_panes[3] = {};
};
