#include "views/windows/OddsWorker.h"

#include "model/AmbrelSet.h"

void OddsWorker::Start(const CAmbrelSet& set, QObject* receiver, std::function<void(Odds)> done)
{
    Stop();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([set = CAmbrelSet(set), stop = m_stop, receiver, done = std::move(done)] {
        Odds odds = ComputeOdds(set, stop.get());
        if (stop->load())
            return;
        QMetaObject::invokeMethod(
            receiver, [done, odds = std::move(odds)]() mutable { done(std::move(odds)); }, Qt::QueuedConnection);
    });
}

void OddsWorker::Stop()
{
    if (m_stop)
        m_stop->store(true);
    if (m_thread.joinable())
        m_thread.join();
}
