#pragma once

// The system's work beside the window, case by case: what the log, the
// reader, the editor and the settings' file count on. Shared by the Qt test
// on Linux and the Windows test program.
#include "background/background_work.h"
#include "case_check.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace Trelvo_counter2::testing {

namespace background_work {

// Long enough for a loaded machine; a passing case never waits it out.
constexpr std::chrono::seconds kPatience { 20 };

// A job that hangs until the case lets it go (at most kPatience), as a
// file call on a dead network folder does.
struct Hang {
    std::promise<void> letGo;
    std::shared_future<void> released { letGo.get_future().share() };
    std::promise<void> began, ended;
};

inline void Schedule(std::shared_ptr<Hang> hang)
{
    SystemBackgroundWork().Schedule([hang] {
        hang->began.set_value();
        hang->released.wait_for(kPatience);
        hang->ended.set_value();
    });
}

inline void AJobNeverWaitsBehindOneThatHangs(CaseCheck& check)
{
    auto hang = std::make_shared<Hang>();
    std::future<void> began = hang->began.get_future(), ended = hang->ended.get_future();
    Schedule(hang);
    CASE_TRUE(check, began.wait_for(kPatience) == std::future_status::ready);
    // The next job, and one handed over by it, run while the first hangs.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> doneLater = done->get_future();
    SystemBackgroundWork().Schedule([done] { SystemBackgroundWork().Schedule([done] { done->set_value(); }); });
    CASE_TRUE(check, doneLater.wait_for(kPatience) == std::future_status::ready);
    CASE_TRUE(check, ended.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    hang->letGo.set_value();
    CASE_TRUE(check, ended.wait_for(kPatience) == std::future_status::ready);
}

inline void ManyJobsAtOnceEachRunOnce(CaseCheck& check)
{
    constexpr int kJobs = 64;
    auto runs = std::make_shared<std::vector<std::atomic<int>>>(kJobs);
    auto left = std::make_shared<std::atomic<int>>(kJobs);
    auto allDone = std::make_shared<std::promise<void>>();
    std::future<void> done = allDone->get_future();
    for (int i = 0; i < kJobs; ++i)
        SystemBackgroundWork().Schedule([runs, left, allDone, i] {
            ++(*runs)[static_cast<std::size_t>(i)];
            if (--*left == 0)
                allDone->set_value();
        });
    CASE_TRUE(check, done.wait_for(kPatience) == std::future_status::ready);
    int once = 0;
    for (const std::atomic<int>& each : *runs)
        once += each == 1 ? 1 : 0;
    CASE_EQUAL(check, once, kJobs);
}

inline void SeveralHangAtOnceAndTheNextStillRuns(CaseCheck& check)
{
    std::vector<std::shared_ptr<Hang>> hangs;
    std::vector<std::future<void>> ended;
    for (int i = 0; i < 3; ++i) {
        hangs.push_back(std::make_shared<Hang>());
        std::future<void> began = hangs.back()->began.get_future();
        ended.push_back(hangs.back()->ended.get_future());
        Schedule(hangs.back());
        CASE_TRUE(check, began.wait_for(kPatience) == std::future_status::ready);
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> doneLater = done->get_future();
    SystemBackgroundWork().Schedule([done] { done->set_value(); });
    CASE_TRUE(check, doneLater.wait_for(kPatience) == std::future_status::ready);
    for (const std::shared_ptr<Hang>& hang : hangs)
        hang->letGo.set_value();
    for (std::future<void>& each : ended)
        CASE_TRUE(check, each.wait_for(kPatience) == std::future_status::ready);
}

} // namespace background_work

struct BackgroundWorkCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const BackgroundWorkCase kBackgroundWorkCases[] = {
    { "a job never waits behind one that hangs", background_work::AJobNeverWaitsBehindOneThatHangs },
    { "many jobs at once each run once", background_work::ManyJobsAtOnceEachRunOnce },
    { "several hang at once and the next still runs", background_work::SeveralHangAtOnceAndTheNextStillRuns },
};

} // namespace Trelvo_counter2::testing
