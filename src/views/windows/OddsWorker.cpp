#include "views/windows/OddsWorker.h"

#include <mutex>
#include <optional>

#include "model/AmbrelSet.h"

namespace {

// The answer passes from the work to the receiver under a lock of its own,
// not inside Qt's queued call: a thread checker sees the hand-over then.
struct Handover {
    std::mutex mutex;
    std::optional<Odds> odds;
};

}  // namespace

void OddsWorker::Start(const CAmbrelSet& set, QObject* receiver, std::function<void(Odds)> done)
{
    Stop();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto handover = std::make_shared<Handover>();
    m_stop = stop;
    m_ready = std::make_unique<OddsReady>();
    QObject::connect(
        m_ready.get(), &OddsReady::Ready, receiver,
        [stop, handover, done = std::move(done)] {
            std::optional<Odds> odds;
            {
                std::lock_guard lock(handover->mutex);
                odds.swap(handover->odds);
            }
            if (odds && !stop->load())
                done(std::move(*odds));
        },
        Qt::QueuedConnection);
    m_thread = std::thread([set = CAmbrelSet(set), stop, handover, ready = m_ready.get()] {
        Odds odds = ComputeOdds(set, stop.get());
        if (stop->load())
            return;
        {
            std::lock_guard lock(handover->mutex);
            handover->odds = std::move(odds);
        }
        emit ready->Ready();
    });
}

void OddsWorker::Stop()
{
    if (m_stop)
        m_stop->store(true);
    if (m_thread.joinable())
        m_thread.join();
}
