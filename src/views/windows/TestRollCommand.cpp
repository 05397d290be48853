#include "views/windows/TestRollCommand.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <future>
#include <system_error>

#include "document/AmbrelDoc.h"
#include "framework/gui/ModalHook.h"
#include "model/AmbrelSet.h"
#include "model/RollLimit.h"
#include "model/TestRoll.h"
#include "model/dice/DieGenerator.h"
#include "views/windows/LongWorkProgress.h"
#include "views/windows/TestRollResults.h"

namespace {

// Rolls the whole test on a thread of its own while this one shows the
// progress and hears Cancel, so that a single roll of a file's billions of
// dice stops within a second too. The dice are this thread's generator's,
// handed over and back. False once cancelled.
bool RollWithProgress(TestRollRun& run, LongWorkProgress& progress)
{
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    const RollLimit limit{.stop = &cancel};
    const uint32_t state = DieGenerator::State();
    std::future<uint32_t> rolling;
    try {
        rolling = std::async(std::launch::async, [&] {
            DieGenerator::SetState(state);
            while (!run.RollPortion(&limit) && !run.Stopped())
                done = run.RollsDone();
            return DieGenerator::State();
        });
    } catch (const std::system_error&) {
        // No thread to be had (a memory limit, say): roll here, hearing
        // Cancel between portions.
        while (!run.RollPortion())
            if (!progress.KeepGoing(run.RollsDone()))
                return false;
        return true;
    }
    while (rolling.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (!progress.KeepGoing(done))
            cancel = true;
    DieGenerator::SetState(rolling.get());
    return !cancel;
}

}  // namespace

void RunTestRolls(CAmbrelDoc& document, const std::vector<const CAmbrelSet*>& sets, QWidget* parent)
{
    for (const CAmbrelSet* set : sets) {
        TestRollRun run(*set);
        bool finished;
        {
            // The progress window goes before the results come.
            LongWorkProgress progress(parent, QCoreApplication::translate("TestRoll", "Rolling 10,000 times..."),
                                      TestRollRun::kRolls);
            finished = RollWithProgress(run, progress);
        }
        if (run.RollsDone() > 0)
            document.KeepTestRollResult(*set, run.Set().m_nLastResult);
        if (!finished)
            return;
        TestRollResultsBox box(run, parent);
        Modal::Exec(&box);
    }
}
