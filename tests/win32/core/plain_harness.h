#pragma once

// Runs the core's shared cases in a Windows program, where there is no Qt:
// one line per case, the mismatches under a failed one, a summary, and an
// exit code CTest reads.
#include "case_check.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>

namespace Trelvo_counter2::testing {

class PlainHarness {
public:
    template <typename Body>
    void Run(const std::string& name, Body body)
    {
        CaseCheck check;
        try {
            body(check);
        } catch (const std::exception& e) {
            check.True(false, (std::string("threw ") + e.what()).c_str(), 0);
        }
        if (check.Passed()) {
            ++passed_;
            std::printf("PASS %s\n", name.c_str());
        } else {
            ++failed_;
            std::printf("FAIL %s\n", name.c_str());
            for (const std::string& failure : check.Failures())
                std::printf("     %s\n", failure.c_str());
        }
    }

    // One run per row of a table; `body(check, row)` checks the row.
    template <typename Case, std::size_t N, typename Body>
    void RunTable(const char* group, const Case (&table)[N], Body body)
    {
        for (const Case& row : table)
            Run(std::string(group) + " / " + row.name, [&](CaseCheck& check) { body(check, row); });
    }

    // Tables whose rows carry their own check.
    template <typename Case, std::size_t N>
    void RunChecked(const char* group, const Case (&table)[N])
    {
        RunTable(group, table, [](CaseCheck& check, const Case& row) { row.run(check); });
    }

    int Finish() const
    {
        std::printf("%d passed, %d failed\n", passed_, failed_);
        std::fflush(stdout);
        return failed_ == 0 && passed_ > 0 ? 0 : 1;
    }

private:
    int passed_ = 0;
    int failed_ = 0;
};

} // namespace Trelvo_counter2::testing
