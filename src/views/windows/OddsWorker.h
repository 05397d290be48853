#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "model/odds/Odds.h"

class CAmbrelSet;

// Tells the receiver's thread that the work has handed its answer over.
class OddsReady : public QObject {
    Q_OBJECT
signals:
    void Ready();
};

// The exact odds of a set, computed away from the window's thread. The work
// has a copy of the set and its own stop flag, so that neither an edit nor
// closing the window can pull anything from under it; the answer comes back
// on the receiver's thread, unless the work was stopped first.
class OddsWorker {
public:
    OddsWorker() = default;
    OddsWorker(const OddsWorker&) = delete;
    OddsWorker& operator=(const OddsWorker&) = delete;
    ~OddsWorker() { Stop(); }

    // Stops any earlier work, then starts on `set`; `done` runs in
    // `receiver`'s thread while `receiver` lives.
    void Start(const CAmbrelSet& set, QObject* receiver, std::function<void(Odds)> done);
    // Stops the work and waits for it to end.
    void Stop();
    bool Started() const { return m_thread.joinable(); }

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    // Made on the receiver's thread with its connection, so that nothing the
    // receiver runs was built on the work's thread.
    std::unique_ptr<OddsReady> m_ready;
};
