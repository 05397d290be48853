#include "model/dice/Parallel.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <utility>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace Parallel {
namespace {

// Set while this thread runs pool work: a nested Run then goes inline instead of waiting for
// m_job, which the outer job holds until it ends.
thread_local bool t_inside = false;

// Threads started once and kept: a job costs a wake-up, not a thread start.
class Pool {
public:
    explicit Pool(unsigned threads) : m_owner(::getpid())
    {
        // Where the system lets fewer threads start (a memory limit, a
        // limit of processes), the caller takes the parts of those missing.
        for (unsigned i = 0; i < threads; ++i) {
            try {
                m_threads.emplace_back([this, i] { Serve(i + 1); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    ~Pool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    // A child process made by fork() has none of the pool's threads.
    bool Usable() const { return ::getpid() == m_owner; }

    void Run(unsigned parts, const std::function<void(unsigned)>& body)
    {
        std::lock_guard job(m_job);  // one job at a time
        const unsigned served = std::min<unsigned>(parts, static_cast<unsigned>(m_threads.size()) + 1);
        {
            std::lock_guard lock(m_mutex);
            m_body = &body;
            m_parts = served;
            m_pending = served - 1;
            ++m_generation;
        }
        m_wake.notify_all();
        t_inside = true;
        std::exception_ptr failure;
        try {
            body(0);
            for (unsigned part = served; part < parts; ++part)
                body(part);
        } catch (...) {
            failure = std::current_exception();
        }
        t_inside = false;
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_pending == 0; });
        m_body = nullptr;
        if (!failure)
            failure = std::exchange(m_failure, nullptr);
        m_failure = nullptr;
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void Serve(unsigned part)
    {
        t_inside = true;
        uint64_t seen = 0;
        for (;;) {
            const std::function<void(unsigned)>* body;
            {
                std::unique_lock lock(m_mutex);
                // Comparing generations also catches a job posted before this thread began to
                // wait.
                m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
                if (m_quit)
                    return;
                seen = m_generation;
                // Not counted in m_pending: with 3 parts only threads 1 and 2 are awaited.
                if (part >= m_parts)
                    continue;
                body = m_body;
            }
            std::exception_ptr failure;
            try {
                (*body)(part);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(m_mutex);
                if (failure && !m_failure)
                    m_failure = failure;
                --m_pending;
            }
            m_done.notify_one();
        }
    }

    pid_t m_owner;
    std::vector<std::thread> m_threads;
    std::mutex m_job;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(unsigned)>* m_body = nullptr;
    unsigned m_parts = 0;
    unsigned m_pending = 0;
    uint64_t m_generation = 0;
    bool m_quit = false;
    std::exception_ptr m_failure;
};

Pool& ThePool()
{
    static Pool pool(Workers() - 1);
    return pool;
}

}  // namespace

bool Inside() { return t_inside; }

// The system may report 0 when it cannot tell; the clamp makes that 1.
unsigned Workers()
{
    // Asking the system costs a system call: ask once.
    static const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    return workers;
}

void Run(unsigned parts, const std::function<void(unsigned)>& body)
{
    parts = std::min(parts, Workers());
    if (parts <= 1 || t_inside || !ThePool().Usable()) {
        for (unsigned part = 0; part < parts; ++part)
            body(part);
        return;
    }
    ThePool().Run(parts, body);
}

void Share(uint64_t count, unsigned parts, const std::function<void(unsigned, uint64_t, uint64_t)>& body)
{
    // Same limit as in Run, which would otherwise drop the parts above it along with their items.
    parts = std::max(1u, std::min(parts, Workers()));
    // Part p starts at p * share plus one item for each earlier part that
    // takes one of the rest: no product that could wrap.
    const uint64_t share = count / parts, rest = count % parts;
    Run(parts, [&](unsigned part) {
        // Ten items in 4 parts: share 2, rest 2, so the parts start at 0, 3, 6, 8 and take 3, 3,
        // 2, 2.
        body(part, share * part + std::min<uint64_t>(part, rest), share + (part < rest ? 1 : 0));
    });
}

}  // namespace Parallel
