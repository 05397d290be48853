#include "views/windows/LongWorkProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace {
constexpr qint64 kShowAfterMs = 500;
constexpr qint64 kEventsEveryMs = 50;
}  // namespace

LongWorkProgress::LongWorkProgress(QWidget* parent, QString label, int steps)
    : m_parent(parent), m_label(std::move(label)), m_steps(steps)
{
    m_elapsed.start();
}

LongWorkProgress::~LongWorkProgress() = default;

bool LongWorkProgress::KeepGoing(int done)
{
    const qint64 now = m_elapsed.elapsed();
    if (!m_dialog) {
        if (now < kShowAfterMs)
            return true;
        m_dialog = std::make_unique<QProgressDialog>(m_label, QCoreApplication::translate("LongWork", "Cancel"), 0,
                                                     m_steps, m_parent);
        m_dialog->setObjectName("longWorkProgress");
        m_dialog->setWindowTitle(QCoreApplication::translate("LongWork", "Ambrel"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        // A screen reader says what is under way with the bar's percent.
        if (auto* bar = m_dialog->findChild<QProgressBar*>())
            bar->setAccessibleName(m_label);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    } else if (now - m_lastEvents < kEventsEveryMs) {
        return true;
    }
    m_lastEvents = now;
    if (m_steps > 0)
        m_dialog->setValue(done);
    // The dialog is modal: only it takes input meanwhile.
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
