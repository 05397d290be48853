#include "views/windows/TestRollCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "document/AmbrelDoc.h"
#include "framework/gui/ModalHook.h"
#include "model/AmbrelSet.h"
#include "model/TestRoll.h"
#include "views/windows/LongWorkProgress.h"
#include "views/windows/TestRollResults.h"

void RunTestRolls(CAmbrelDoc& document, const std::vector<const CAmbrelSet*>& sets, QWidget* parent)
{
    for (const CAmbrelSet* set : sets) {
        TestRollRun run(*set);
        bool cancelled = false;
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
                if (!progress.KeepGoing(run.RollsDone())) {
                    cancelled = true;
                    break;
                }
                if (clock.elapsed() < 20)
                    portion = std::min(portion * 2, TestRollRun::kRolls);
                else if (clock.elapsed() > 80 && portion > 1)
                    portion /= 2;
            }
        }
        if (run.RollsDone() > 0)
            document.KeepTestRollResult(*set, run.Set().m_nLastResult);
        if (cancelled)
            return;
        TestRollResultsBox box(run, parent);
        Modal::Exec(&box);
    }
}
