// Two tasks side by side: the second on a thread of its own, the first on the caller's.
#pragma once

#include <exception>
#include <functional>
#include <thread>

namespace globturn {

// Returns once both have run; an exception from either is thrown on, the first task's first.
inline void RunOnTwoThreads(const std::function<void()>& first,
                            const std::function<void()>& second) {
    std::exception_ptr secondFailed;
    std::thread worker([&] {
        try {
            second();
        } catch (...) {
            secondFailed = std::current_exception();
        }
    });
    try {
        first();
    } catch (...) {
        worker.join();
        throw;
    }
    worker.join();
    if (secondFailed) {
        std::rethrow_exception(secondFailed);
    }
}

} // namespace globturn
