#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// Progress for work that may run long on the user-interface thread: nothing
// for the first half second, then a window-modal progress dialog with Cancel
// while the window keeps painting.
class LongWorkProgress {
public:
    // `steps` 0 shows a busy indicator instead of a count.
    LongWorkProgress(QWidget* parent, QString label, int steps = 0);
    ~LongWorkProgress();
    LongWorkProgress(const LongWorkProgress&) = delete;
    LongWorkProgress& operator=(const LongWorkProgress&) = delete;

    // Called between pieces of the work; false once the user cancelled.
    bool KeepGoing(int done = 0);

private:
    QWidget* m_parent;
    QString m_label;
    int m_steps;
    QElapsedTimer m_elapsed;
    qint64 m_lastEvents = 0;
    std::unique_ptr<QProgressDialog> m_dialog;
};
