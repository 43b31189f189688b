#pragma once

// A workout taken out of a log and put back, case by case: which row, the
// lines around it, and the bytes of everything else. Shared by the Qt test
// on Linux and the Windows test program.
#include "case_check.h"
#include "log/log_edit.h"

#include <string>

namespace Trelvo_counter2::testing {

namespace log_edit {

inline const std::string kMark = "\xEF\xBB\xBF";
inline const std::string kHeader = std::string(kLogHeader);
inline const std::string kFirst = "2026-12-13,07:00:00,07:10:00,25,600,24.0,+09:00,1,4.9,";
inline const std::string kMiddle = "2026-12-14,07:00:00,07:10:00,30,600,20.0,+09:00,1";
inline const std::string kLast = "2026-12-15,07:00:00,07:10:00,40,600,15.0,+09:00,1,9.6,101";
inline const std::string kTorn = "2026-12-14,08:0";

inline WorkoutRecord Read(const std::string& line)
{
    WorkoutRecord record;
    ParseLogRow(line, record);
    return record;
}

} // namespace log_edit

struct LogEditCase {
    const char* name;
    std::string content;
    std::string row;      // the row to delete, as a line without its end
    std::string expected; // the log without it
};

inline const LogEditCase kLogEditCases[] = {
    { "the first row", log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n" + log_edit::kMiddle
            + "\r\n" + log_edit::kLast + "\r\n",
        log_edit::kFirst,
        log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kMiddle + "\r\n" + log_edit::kLast + "\r\n" },
    { "a middle row of 8 fields among rows of 10",
        log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n" + log_edit::kMiddle + "\r\n"
            + log_edit::kLast + "\r\n",
        log_edit::kMiddle,
        log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n" + log_edit::kLast + "\r\n" },
    { "the last row, without its line end", log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n"
            + log_edit::kLast,
        log_edit::kLast, log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n" },
    { "a torn line before it", log_edit::kHeader + "\n" + log_edit::kTorn + "\n" + log_edit::kMiddle + "\n"
            + log_edit::kLast + "\n",
        log_edit::kMiddle, log_edit::kHeader + "\n" + log_edit::kTorn + "\n" + log_edit::kLast + "\n" },
    { "a torn line after it", log_edit::kHeader + "\r\n" + log_edit::kMiddle + "\r\n" + log_edit::kTorn,
        log_edit::kMiddle, log_edit::kHeader + "\r\n" + log_edit::kTorn },
    { "lone CRs", log_edit::kHeader + "\r" + log_edit::kFirst + "\r" + log_edit::kLast + "\r", log_edit::kFirst,
        log_edit::kHeader + "\r" + log_edit::kLast + "\r" },
    { "no header: the mark stays", log_edit::kMark + log_edit::kFirst + "\r\n" + log_edit::kLast + "\r\n",
        log_edit::kFirst, log_edit::kMark + log_edit::kLast + "\r\n" },
    { "the only row", log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kLast + "\r\n", log_edit::kLast,
        log_edit::kMark + log_edit::kHeader + "\r\n" },
    { "two rows alike: the first goes", log_edit::kHeader + "\r\n" + log_edit::kLast + "\r\n" + log_edit::kLast + "\r\n",
        log_edit::kLast, log_edit::kHeader + "\r\n" + log_edit::kLast + "\r\n" },
};

inline void CheckLogEdit(CaseCheck& check, const LogEditCase& c)
{
    const std::optional<LogWithoutRow> without = WithoutRow(c.content, log_edit::Read(c.row));
    if (!CASE_TRUE(check, without.has_value()))
        return;
    CASE_EQUAL(check, without->content, c.expected);
    // The same row is found no more times than it was there.
    const std::size_t before = ReadLogRows(c.content).size();
    CASE_EQUAL(check, ReadLogRows(without->content).size(), before - 1);

    // Put back: the log byte for byte as it was, a line end added only
    // where the row had none and another line follows it.
    std::string back = WithRowBack(without->content, without->removed);
    std::string original = c.content;
    if (back != original && original.size() >= c.row.size() && original.ends_with(c.row))
        original += "\r\n";
    CASE_EQUAL(check, back, original);

    // Kept in workouts-deleted.csv: a new file gets the mark and the header.
    const std::string deleted = DeletedAppendText(0, -1, without->removed);
    CASE_EQUAL(check, deleted, log_edit::kMark + log_edit::kHeader + "\r\n" + c.row + "\r\n");
    CASE_EQUAL(check, WithoutLastCopy(deleted, without->removed).value_or("?"), log_edit::kMark + log_edit::kHeader + "\r\n");
}

// A row put back after rows were added and others deleted meanwhile.
inline void PutBackIntoALogChangedMeanwhile(CaseCheck& check)
{
    using namespace log_edit;
    const std::string log = kHeader + "\r\n" + kFirst + "\r\n" + kMiddle + "\r\n" + kLast + "\r\n";
    const std::optional<LogWithoutRow> middle = WithoutRow(log, Read(kMiddle));
    if (!CASE_TRUE(check, middle.has_value()))
        return;
    // A counter appended a row, and the row before has gone too.
    const std::string appended = middle->content + kTorn + "\r\n";
    CASE_EQUAL(check, WithRowBack(appended, middle->removed),
        kHeader + "\r\n" + kFirst + "\r\n" + kMiddle + "\r\n" + kLast + "\r\n" + kTorn + "\r\n");
    const std::optional<LogWithoutRow> first = WithoutRow(appended, Read(kFirst));
    if (!CASE_TRUE(check, first.has_value()))
        return;
    CASE_EQUAL(check, WithRowBack(first->content, middle->removed),
        kHeader + "\r\n" + kLast + "\r\n" + kTorn + "\r\n" + kMiddle + "\r\n");
    // After a last line without its end, a line end first.
    CASE_EQUAL(check, WithRowBack(kHeader + "\r\n" + kTorn, middle->removed),
        kHeader + "\r\n" + kTorn + "\r\n" + kMiddle + "\r\n");
    // Appended to a deleted file whose last line was torn.
    CASE_EQUAL(check, DeletedAppendText(20, '0', middle->removed), "\r\n" + kMiddle + "\r\n");
    CASE_TRUE(check, !WithoutRow(log, Read(kTorn)).has_value());
}

struct LogEditRuleCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const LogEditRuleCase kLogEditRuleCases[] = {
    { "put back into a log changed meanwhile", PutBackIntoALogChangedMeanwhile },
};

} // namespace Trelvo_counter2::testing
