#include "views/windows/TestRollCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "framework/gui/ModalHook.h"
#include "model/AmbrelSet.h"
#include "model/TestRoll.h"
#include "views/windows/LongWorkProgress.h"
#include "views/windows/TestRollResults.h"

void RunTestRolls(const std::vector<CAmbrelSet*>& sets, QWidget* parent)
{
    for (CAmbrelSet* set : sets) {
        TestRollRun run(*set);
        {
            // The progress window goes before the results come.
            LongWorkProgress progress(parent, QCoreApplication::translate("TestRoll", "Rolling 10,000 times..."),
                                      TestRollRun::kRolls);
            // Rolls in portions that take a few hundredths of a second, so a
            // long test notices the clock and Cancel between them while the
            // cores share each portion; the dice are those of rolling
            // straight through.
            int portion = 1;
            QElapsedTimer clock;
            for (;;) {
                clock.start();
                if (run.RollMore(portion))
                    break;
                if (!progress.KeepGoing(run.RollsDone()))
                    return;
                if (clock.elapsed() < 20)
                    portion = std::min(portion * 2, TestRollRun::kRolls);
                else if (clock.elapsed() > 80 && portion > 1)
                    portion /= 2;
            }
        }
        TestRollResultsBox box(run, parent);
        Modal::Exec(&box);
    }
}
