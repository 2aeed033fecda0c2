// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

#include <functional>
#include <memory>
#include <utility>

namespace ui {

// A result worked out on a thread of its own while the caller goes on:
// started when made, waited for by take() and by the destructor. On one
// core, where a thread would only add the cost of starting it, and where
// none starts, take() works it out itself.
template <typename Result>
class Background {
public:
    explicit Background(std::function<Result()> work) : work_(std::move(work))
    {
        if (QThread::idealThreadCount() < 2)
            return;
        thread_.reset(QThread::create([this] {
            result_ = work_();
            done_ = true;
        }));
        thread_->start();
    }
    ~Background()
    {
        if (thread_)
            thread_->wait();
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Once.
    Result take()
    {
        if (thread_)
            thread_->wait();
        return done_ ? std::exchange(result_, {}) : work_();
    }

private:
    std::function<Result()> work_;
    Result result_{};
    bool done_ = false; // written by the thread, read after it ended
    std::unique_ptr<QThread> thread_;
};

} // namespace ui
