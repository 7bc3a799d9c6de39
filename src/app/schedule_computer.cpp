#include "schedule_computer.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace globturn {

// Stops a table computed in place once the budget has passed: a thread of its own that sleeps
// until the time set. While tables keep coming it wakes by itself at each due time it slept
// until, and finds the next one set: the window's thread wakes it only after a pause, so that a
// keystroke's table pays two locks for it.
class ScheduleComputer::Deadline {
public:
    Deadline() : thread_([this](std::stop_token quit) { Watch(quit); }) {}

    // From now on, `table` is asked to stop at `due`.
    void Set(std::stop_source table, std::chrono::steady_clock::time_point due) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            table_ = std::move(table);
            due_ = due;
            wake = sleepsUntil_ > due;
            if (wake) {
                ++wakeUps_;
            }
        }
        if (wake) {
            changed_.notify_one();
        }
    }

    void Clear() {
        const std::lock_guard lock(mutex_);
        table_.reset();
    }

private:
    void Watch(std::stop_token quit) {
        std::unique_lock lock(mutex_);
        while (!quit.stop_requested()) {
            if (table_ && std::chrono::steady_clock::now() >= due_) {
                table_->request_stop();
                table_.reset();
            }
            const unsigned long seen = wakeUps_;
            const auto wokenUp = [&] { return wakeUps_ != seen; };
            if (table_) {
                sleepsUntil_ = due_;
                changed_.wait_until(lock, quit, due_, wokenUp);
            } else {
                sleepsUntil_ = std::chrono::steady_clock::time_point::max();
                changed_.wait(lock, quit, wokenUp);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<std::stop_source> table_;
    std::chrono::steady_clock::time_point due_;
    // Until when the thread sleeps unless woken: it is woken only for a due time before that.
    std::chrono::steady_clock::time_point sleepsUntil_ =
        std::chrono::steady_clock::time_point::max();
    unsigned long wakeUps_ = 0;
    std::jthread thread_; // last: it starts once the rest is there
};

// A late table, shared by the window's thread and the worker's.
struct ScheduleComputer::Computation {
    CutJob Job;
    CutSchedule Schedule;
    std::stop_source Stop;
    std::exception_ptr Error;
    bool Taken = false; // the window's thread's own
};

ScheduleComputer::ScheduleComputer(std::chrono::milliseconds budget, std::function<void()> ready)
    : budget_(budget), ready_(std::move(ready)), deadline_(std::make_unique<Deadline>()) {
    // A table stopped at the next keystroke may still be ending when the next one starts.
    pool_.setMaxThreadCount(2);
}

ScheduleComputer::~ScheduleComputer() {
    if (late_) {
        late_->Stop.request_stop();
    }
    pool_.waitForDone();
}

bool ScheduleComputer::Compute(const CutJob& job, CutSchedule& schedule) {
    if (late_) {
        late_->Stop.request_stop(); // its table, not taken yet, is dropped
        late_.reset();
    }
    if (budget_ > std::chrono::milliseconds(0)) {
        std::stop_source table;
        if (budget_ != WaitForEveryTable) {
            deadline_->Set(table, std::chrono::steady_clock::now() + budget_);
        }
        RecomputeSchedule(job, spare_, table.get_token());
        deadline_->Clear();
        if (!table.stop_requested()) {
            std::swap(schedule, spare_);
            return true;
        }
    }
    ComputeLater(job);
    return false;
}

// Computed afresh on a worker: what the table in place did is half a table.
void ScheduleComputer::ComputeLater(const CutJob& job) {
    auto computation = std::make_shared<Computation>();
    computation->Job = job;
    computation->Schedule = std::exchange(spare_, CutSchedule());
    late_ = computation;
    pool_.start([this, computation] {
        try {
            RecomputeSchedule(computation->Job, computation->Schedule,
                              computation->Stop.get_token());
        } catch (...) {
            computation->Error = std::current_exception();
        }
        if (!computation->Stop.stop_requested()) {
            // Announced on the window's thread, unless a later job dropped it meanwhile.
            QMetaObject::invokeMethod(
                &context_,
                [this, computation] {
                    if (computation == late_ && !computation->Taken) {
                        ready_();
                    }
                },
                Qt::QueuedConnection);
        }
    });
}

bool ScheduleComputer::Busy() const {
    return late_ && !late_->Taken;
}

void ScheduleComputer::TakeInto(CutSchedule& schedule) {
    if (!Busy()) {
        return;
    }
    late_->Taken = true;
    std::swap(schedule, late_->Schedule);
    spare_ = std::move(late_->Schedule);
    if (late_->Error) {
        std::rethrow_exception(late_->Error);
    }
}

} // namespace globturn
