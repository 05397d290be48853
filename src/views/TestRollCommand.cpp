#include "views/TestRollCommand.h"

#include <QCoreApplication>

#include "framework/gui/ModalHook.h"
#include "model/AmbrelSet.h"
#include "model/TestRoll.h"
#include "views/LongWorkProgress.h"
#include "views/TestRollResults.h"

void RunTestRolls(const std::vector<CAmbrelSet*>& sets, QWidget* parent)
{
    for (CAmbrelSet* set : sets) {
        TestRollRun run(*set);
        {
            // The progress window goes before the results come.
            LongWorkProgress progress(parent, QCoreApplication::translate("TestRoll", "Rolling 10,000 times..."),
                                      TestRollRun::kRolls);
            // One roll at a time, so a long test notices the clock and Cancel
            // between rolls; the dice are the same as rolling straight through.
            while (!run.RollMore(1))
                if (!progress.KeepGoing(run.RollsDone()))
                    return;
        }
        TestRollResultsBox box(run, parent);
        Modal::Exec(&box);
    }
}
