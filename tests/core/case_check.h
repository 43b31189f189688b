#pragma once

// The mismatches one test case finds. The core's cases are plain C++ so that
// they run twice: under Qt Test on Linux, and in a small harness of their own
// as Windows programs, where there is no Qt.
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace Trelvo_counter2::testing {

class CaseCheck {
public:
    template <typename Actual, typename Expected>
    bool Equal(const Actual& actual, const Expected& expected, const char* what, int line)
    {
        if (actual == expected)
            return true;
        std::ostringstream out;
        out << "line " << line << ": " << what << " is ";
        Show(out, actual);
        out << ", expected ";
        Show(out, expected);
        failures_.push_back(out.str());
        return false;
    }

    bool True(bool condition, const char* what, int line)
    {
        if (!condition)
            failures_.push_back("line " + std::to_string(line) + ": not true: " + what);
        return condition;
    }

    bool Passed() const { return failures_.empty(); }
    const std::vector<std::string>& Failures() const { return failures_; }

    // Every failure on a line of its own.
    std::string Report() const
    {
        std::string text;
        for (const std::string& failure : failures_)
            text += failure + '\n';
        return text;
    }

private:
    template <typename T>
    static void Show(std::ostream& out, const T& value)
    {
        if constexpr (std::is_convertible_v<T, std::string>)
            out << '"' << std::string(value) << '"';
        else if constexpr (std::is_same_v<T, bool>)
            out << (value ? "true" : "false");
        else
            out << static_cast<std::int64_t>(value);
    }

    std::vector<std::string> failures_;
};

} // namespace Trelvo_counter2::testing

// Both return whether the check held, so a case can stop where going on
// would only repeat the first failure.
#define CASE_EQUAL(check, actual, expected) (check).Equal((actual), (expected), #actual, __LINE__)
#define CASE_TRUE(check, condition) (check).True((condition), #condition, __LINE__)
