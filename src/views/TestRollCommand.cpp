#include "views/TestRollCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <memory>

#include "framework/ModalHook.h"
#include "model/AmbrelSet.h"
#include "model/TestRoll.h"
#include "views/TestRollResults.h"

namespace {
constexpr qint64 kProgressAfterMs = 500;
constexpr qint64 kEventsEveryMs = 50;
}

void RunTestRolls(const std::vector<CAmbrelSet*>& sets, QWidget* parent)
{
    for (CAmbrelSet* set : sets) {
        TestRollRun run(*set);
        QElapsedTimer elapsed;
        elapsed.start();
        qint64 lastEvents = 0;
        std::unique_ptr<QProgressDialog> progress;
        // One roll at a time, so a long test notices the clock and Cancel
        // between rolls; the dice are the same as rolling straight through.
        while (!run.RollMore(1)) {
            const qint64 now = elapsed.elapsed();
            if (!progress && now >= kProgressAfterMs) {
                progress = std::make_unique<QProgressDialog>(
                    QCoreApplication::translate("TestRoll", "Rolling 10,000 times..."),
                    QCoreApplication::translate("TestRoll", "Cancel"), 0, TestRollRun::kRolls, parent);
                progress->setObjectName("testRollProgress");
                progress->setWindowTitle(QCoreApplication::translate("TestRoll", "Test Roll"));
                progress->setWindowModality(Qt::WindowModal);
                progress->setMinimumDuration(0);
                progress->setAutoClose(false);
                progress->setAutoReset(false);
                progress->show();
            }
            if (progress && now - lastEvents >= kEventsEveryMs) {
                lastEvents = now;
                progress->setValue(run.RollsDone());
                // The progress dialog is modal: only it takes input meanwhile.
                QCoreApplication::processEvents();
                if (progress->wasCanceled())
                    return;
            }
        }
        progress.reset();
        TestRollResultsBox box(run, parent);
        Modal::Exec(&box);
    }
}
