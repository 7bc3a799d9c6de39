// The window's tables: computed in place while they take no longer than the wait budget, so that
// a keystroke's rebuild is what it always was; a slower table is stopped at the budget and
// computed again off the window's thread, and comes back later, unless the next job stops it and
// drops it first. Whatever a job asks, the window stays responsive, at its start too.
#pragma once

#include "cut_schedule.h"

#include <QObject>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <memory>

namespace globturn {

// How long a rebuild computes its table in place before the window goes on without it: a few
// frames, several times what a table at the capacity takes.
inline constexpr std::chrono::milliseconds TableWaitBudget{50};

// Computes every table in place, however long it takes: for tests that read the table at once.
inline constexpr std::chrono::milliseconds WaitForEveryTable = std::chrono::milliseconds::max();

class ScheduleComputer {
public:
    // `ready` is called on the window's thread once a table that did not come within `budget` is
    // done; TakeInto then gives it. A budget of 0 computes every table off the window's thread.
    ScheduleComputer(std::chrono::milliseconds budget, std::function<void()> ready);
    // Stops the table being computed and waits for it.
    ~ScheduleComputer();
    ScheduleComputer(const ScheduleComputer&) = delete;
    ScheduleComputer& operator=(const ScheduleComputer&) = delete;

    // Computes the schedule of `job`, stopping any that is still to come. True when it was done
    // within the budget: it is then in `schedule`, whose memory the next table uses. False:
    // `ready` says when it is done.
    bool Compute(const CutJob& job, CutSchedule& schedule);

    // Whether a table that did not come within the budget is still to come.
    bool Busy() const;

    // The table that came, after `ready`, into `schedule`. Throws what its computation threw.
    void TakeInto(CutSchedule& schedule);

private:
    class Deadline;
    struct Computation;
    void ComputeLater(const CutJob& job);

    std::chrono::milliseconds budget_;
    std::function<void()> ready_;
    std::unique_ptr<Deadline> deadline_;
    std::shared_ptr<Computation> late_; // the table still to come
    CutSchedule spare_;                 // the memory of a table shown before, for the next one
    QObject context_;                   // where a late table is announced, on the window's thread
    QThreadPool pool_;
};

} // namespace globturn
