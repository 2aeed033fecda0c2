// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt program on Wayland by quit_race_test.py: holds Qt's
// Wayland event threads for KORIVA_HOLD_MS each time they wake from a
// wait, as a thread that the scheduler passes over is held, so that the
// race of Qt's teardown, which needs such a thread, is met often.
#include <dlfcn.h>
#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" int pthread_cond_wait(pthread_cond_t* cond, pthread_mutex_t* mutex)
{
    // On x86-64 dlsym would give glibc's oldest pthread_cond_wait, of
    // another layout; architectures younger than that (arm64) have one.
    static auto* const wait = [] {
        void* found = dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2");
        return reinterpret_cast<decltype(&pthread_cond_wait)>(
            found ? found : dlsym(RTLD_NEXT, "pthread_cond_wait"));
    }();
    const int result = wait(cond, mutex);
    const char* hold = std::getenv("KORIVA_HOLD_MS");
    char name[16] = "";
    if (hold && pthread_getname_np(pthread_self(), name, sizeof name) == 0
        && std::strncmp(name, "WaylandEventThr", 15) == 0) {
        // Woken, not yet running, and holding nothing that another thread
        // waits for.
        const long ms = std::atol(hold);
        const struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        pthread_mutex_unlock(mutex);
        nanosleep(&pause, nullptr);
        pthread_mutex_lock(mutex);
    }
    return result;
}
