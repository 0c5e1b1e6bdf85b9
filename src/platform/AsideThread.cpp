/*
 * Runs one piece of work on a thread of its own and joins it on destruction at the latest. On
 * Linux the thread is made with an affinity that leaves out its maker's processor; elsewhere
 * std::thread places it freely.
 */
#include "platform/AsideThread.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#else
#include <thread>
#endif

namespace orvane::platform {

#ifdef Q_OS_LINUX
struct AsideThread::State {
    std::function<void()> work;
    pthread_t thread{};
    bool running = false;

    static void *run(void *self)
    {
        static_cast<State *>(self)->work();
        return nullptr;
    }
};

AsideThread::AsideThread(std::function<void()> work) : m_state(std::make_unique<State>())
{
    m_state->work = std::move(work);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // With processors 0 to 3 allowed and the maker on 2, the thread gets 0, 1 and 3. With only one
    // allowed nothing is removed, as the set would be empty.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1) {
        const int here = sched_getcpu();
        if (here >= 0 && CPU_ISSET(here, &allowed)) {
            CPU_CLR(here, &allowed);
            pthread_attr_setaffinity_np(&attr, sizeof allowed, &allowed);
        }
    }
    m_state->running = pthread_create(&m_state->thread, &attr, &State::run, m_state.get()) == 0;
    pthread_attr_destroy(&attr);
    // No thread could be made: the work is done here, so it is never lost.
    if (!m_state->running)
        m_state->work();
}

void AsideThread::join()
{
    if (m_state->running) {
        pthread_join(m_state->thread, nullptr);
        m_state->running = false;
    }
}
#else
struct AsideThread::State {
    std::thread thread;
};

AsideThread::AsideThread(std::function<void()> work) : m_state(std::make_unique<State>())
{
    m_state->thread = std::thread(std::move(work));
}

void AsideThread::join()
{
    if (m_state->thread.joinable())
        m_state->thread.join();
}
#endif

// On Linux the thread runs the work out of State, so it must end before State is freed.
AsideThread::~AsideThread() { join(); }

} // namespace orvane::platform
