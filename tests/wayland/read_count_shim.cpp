// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt program on Wayland by quit_race_test.py.
// Counts the reads of the Wayland connection that were prepared and not
// yet read or cancelled, and writes that count to KORIVA_READS_LOG when the
// connection is closed. With KORIVA_WIDEN_MS it holds Qt's Wayland event
// threads for that long each time they wake from a wait, as a starved
// thread is held, so that the race of Qt's teardown is met often.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct wl_display;
struct wl_event_queue;

namespace {

std::atomic<int> outstanding{0};

// libwayland-client comes with Qt's Wayland plugin, opened after this
// library and outside the global scope, where RTLD_NEXT does not look.
template <typename Function>
Function* real(Function*, const char* name)
{
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<Function*>(library ? dlsym(library, name) : nullptr);
}

} // namespace

// The function of libwayland-client that `name` stands in for.
#define REAL(name) real(&name, #name)

extern "C" {

int wl_display_prepare_read(struct wl_display* display)
{
    const int result = REAL(wl_display_prepare_read)(display);
    if (result == 0)
        outstanding.fetch_add(1);
    return result;
}

int wl_display_prepare_read_queue(struct wl_display* display, struct wl_event_queue* queue)
{
    const int result = REAL(wl_display_prepare_read_queue)(display, queue);
    if (result == 0)
        outstanding.fetch_add(1);
    return result;
}

int wl_display_read_events(struct wl_display* display)
{
    // It counts as done as soon as it is called: it waits for the others.
    outstanding.fetch_sub(1);
    return REAL(wl_display_read_events)(display);
}

void wl_display_cancel_read(struct wl_display* display)
{
    outstanding.fetch_sub(1);
    REAL(wl_display_cancel_read)(display);
}

void wl_display_disconnect(struct wl_display* display)
{
    const char* log = std::getenv("KORIVA_READS_LOG");
    std::FILE* file = log ? std::fopen(log, "w") : nullptr;
    if (file) {
        std::fprintf(file, "%d\n", outstanding.load());
        std::fclose(file);
    }
    REAL(wl_display_disconnect)(display);
}

int pthread_cond_wait(pthread_cond_t* cond, pthread_mutex_t* mutex)
{
    // dlsym would give glibc's oldest pthread_cond_wait, of another layout.
    static auto* const wait = reinterpret_cast<decltype(&pthread_cond_wait)>(
        dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
    const int result = wait(cond, mutex);
    const char* widen = std::getenv("KORIVA_WIDEN_MS");
    char name[16] = "";
    if (widen && pthread_getname_np(pthread_self(), name, sizeof name) == 0
        && std::strncmp(name, "WaylandEventThr", 15) == 0) {
        // Held as a thread the scheduler passes over is: woken, not yet
        // running, and holding nothing that another thread waits for.
        const long ms = std::atol(widen);
        const struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        pthread_mutex_unlock(mutex);
        nanosleep(&pause, nullptr);
        pthread_mutex_lock(mutex);
    }
    return result;
}

} // extern "C"
