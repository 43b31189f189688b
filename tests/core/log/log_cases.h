/*
 * Feeds the workout log with tables of input and expected output, and with small scripted runs
 * over in-memory files, so that different test programs can check the same behaviour. The tables
 * hold plain values: `RecordOf` turns a row case into a record, while the other tables carry whole
 * file contents for their runner to compare. The scenarios start a `WorkoutLog` on a
 * `MemoryFiles`, set faults or hangs, report counts and stops, wait with `Settle`, and only then
 * compare file contents and events. Each scenario builds its own files, so none depends on another
 * having run. The strings and tables are initialized in order of definition, and later ones copy
 * earlier ones.
 */
#pragma once

// The workout log, case by case: the row of a workout, reading a log back,
// what an append writes, and the log's behaviour over files that fail, hang
// or were left by a crash. Shared by the Qt tests on Linux and the Windows
// test programs.
#include "case_check.h"
#include "counting/civil_date.h"
#include "files/fake_files.h"
#include "counting/ports.h"
#include "log/workout_log.h"
#include "log/workout_record.h"
#include "counting/workout_state.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace Trelvo_counter2::testing {

// UTC seconds of a civil date and time.
inline std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second)
{
    // A day counts as 86400 seconds here, and `ZoneClock` takes it apart by the same figure, so
    // `DayNumber` and `DateOfDay` must stay inverses of each other for the row cases to hold.
    return DayNumber({ year, month, day }) * 86400 + hour * 3600 + minute * 60 + second;
}

// A clock in a zone whose offset changes once, at `switchAt` (UTC seconds):
// enough for a daylight-saving change without the system's zone files.
class ZoneClock final : public Clock {
public:
    // With the default `switchAt`, any time below INT64_MAX uses the first offset, so a zone
    // without a change needs one argument and `offsetAfter` plays no part. Offsets are minutes to
    // add to UTC, negative to the west.
    ZoneClock(int offsetMinutes, std::int64_t switchAt = INT64_MAX, int offsetAfter = 0)
        : before_(offsetMinutes)
        , switchAt_(switchAt)
        , after_(offsetAfter)
    {
    }
    // The present moment is fixed. The times of a row case come from its own start and end, which
    // are passed to `LocalTime` as arguments.
    std::int64_t Time64() override { return 0; }
    std::tm LocalTime(std::int64_t seconds) override
    {
        // The switch second itself already has the new offset, because the test is `<`. The braces
        // widen the offset to 64 bits before it is multiplied. For the spring case, 01:00:20 UTC
        // is past the switch at 01:00:00, so 120 minutes are added and the local time is 03:00:20.
        const std::int64_t local = seconds + 60 * std::int64_t { seconds < switchAt_ ? before_ : after_ };
        // Days and the seconds within the day are separated first, so that the date and the time
        // of day can be worked out independently.
        std::int64_t days = local / 86400, rest = local % 86400;
        // Division truncates towards zero, so a local time before day 0 leaves a negative
        // remainder. One day is borrowed to bring it back into 0 to 86399: local -1 gives day 0
        // and rest -1, which becomes day -1 and rest 86399, or 23:59:59 of the day before.
        if (rest < 0) {
            rest += 86400;
            --days;
        }
        const CivilDate date = DateOfDay(days);
        std::tm t {};
        // `std::tm` counts years from 1900 and months from 0, while `CivilDate` has the calendar's
        // own numbers. The weekday, day of the year and daylight-saving flag stay 0 from the
        // initializer, so code using this clock cannot read them from it.
        t.tm_year = date.year - 1900;
        t.tm_mon = date.month - 1;
        t.tm_mday = date.day;
        t.tm_hour = static_cast<int>(rest / 3600);
        // Whole minutes since midnight, less the full hours. For 07:24:27 the rest is 26667
        // seconds: 26667 / 60 is 444, and 444 % 60 is 24.
        t.tm_min = static_cast<int>(rest / 60 % 60);
        t.tm_sec = static_cast<int>(rest % 60);
        return t;
    }

private:
    int before_;
    std::int64_t switchAt_;
    int after_;
};

// ---- The row of a workout ---------------------------------------------------

struct LogRowCase {
    const char* name;
    std::int64_t start, end; // UTC seconds
    // With the seconds from start to end, this gives the average in the row: 23 seconds over 3
    // counts is 7.66..., written as 7.7.
    std::int32_t count;
    // Minutes to add to UTC at the start. 540 is written as +09:00, and -150 as -02:30, where the
    // sign covers the half hour as well.
    int offsetMinutes;
    std::int64_t switchAt; // a change of offset, or INT64_MAX
    // Holds from `switchAt` on. The cases without a change give 0 here, which has no effect on
    // them.
    int offsetAfter;
    // Becomes the eighth field, 1 or 0. False stands for a workout recovered from a journal and
    // not ended by a stop.
    bool stopped;
    // The complete line with its CRLF. It has ten fields, and the two for the effort are empty
    // because these cases give neither a rate nor a kcal figure.
    const char* expected;
};

// The elapsed seconds come from the UTC times, not from the two local times printed. In the spring
// case 01:59:50 to 03:00:20 looks like an hour and 30 seconds but is 30 seconds; in the autumn
// case the last count, 02:00:10, is printed earlier than the start, 02:59:40. The date and the
// offset are those of the start. Averages round half up to a tenth: 1/4 is 0.25 and gives 0.3, 1/8
// is 0.125 and gives 0.1, and 7265/1000 is 7.265 and gives 7.3.
inline const LogRowCase kLogRowCases[] = {
    { "the example", UtcSeconds(2026, 12, 13, 22, 24, 27), UtcSeconds(2026, 12, 13, 22, 24, 50), 3, 540, INT64_MAX, 0,
        true, "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "midnight", UtcSeconds(2026, 1, 1, 0, 0, 0), UtcSeconds(2026, 1, 1, 0, 0, 7), 1, 0, INT64_MAX, 0, true,
        "2026-01-01,00:00:00,00:00:07,1,7,7.0,+00:00,1,,\r\n" },
    { "across midnight is dated by its start", UtcSeconds(2026, 12, 31, 14, 59, 50), UtcSeconds(2026, 12, 31, 15, 0, 20),
        2, 540, INT64_MAX, 0, true, "2026-12-31,23:59:50,00:00:20,2,30,15.0,+09:00,1,,\r\n" },
    { "across the year in UTC", UtcSeconds(2026, 12, 31, 23, 59, 59), UtcSeconds(2027, 1, 1, 0, 0, 6), 1, 0, INT64_MAX, 0,
        true, "2026-12-31,23:59:59,00:00:06,1,7,7.0,+00:00,1,,\r\n" },
    // Berlin leaves +01:00 for +02:00 at 01:00 UTC on 2026-03-29: an hour of
    // local time is skipped, and the elapsed seconds are the real ones.
    { "daylight saving begins mid-workout", UtcSeconds(2026, 3, 29, 0, 59, 50), UtcSeconds(2026, 3, 29, 1, 0, 20), 2, 60,
        UtcSeconds(2026, 3, 29, 1, 0, 0), 120, true, "2026-03-29,01:59:50,03:00:20,2,30,15.0,+01:00,1,,\r\n" },
    { "daylight saving ends mid-workout", UtcSeconds(2026, 10, 25, 0, 59, 40), UtcSeconds(2026, 10, 25, 1, 0, 10), 3, 120,
        UtcSeconds(2026, 10, 25, 1, 0, 0), 60, true, "2026-10-25,02:59:40,02:00:10,3,30,10.0,+02:00,1,,\r\n" },
    { "average 2.5 stays", UtcSeconds(2026, 5, 1, 8, 0, 0), UtcSeconds(2026, 5, 1, 8, 0, 5), 2, 0, INT64_MAX, 0, true,
        "2026-05-01,08:00:00,08:00:05,2,5,2.5,+00:00,1,,\r\n" },
    { "average rounds half up", UtcSeconds(2026, 5, 1, 8, 0, 0), UtcSeconds(2026, 5, 1, 8, 0, 1), 4, 0, INT64_MAX, 0, true,
        "2026-05-01,08:00:00,08:00:01,4,1,0.3,+00:00,1,,\r\n" },
    { "average rounds down below the half", UtcSeconds(2026, 5, 1, 8, 0, 0), UtcSeconds(2026, 5, 1, 8, 0, 1), 8, 0,
        INT64_MAX, 0, true, "2026-05-01,08:00:00,08:00:01,8,1,0.1,+00:00,1,,\r\n" },
    { "average two thirds", UtcSeconds(2026, 5, 1, 8, 0, 0), UtcSeconds(2026, 5, 1, 8, 0, 2), 3, 0, INT64_MAX, 0, true,
        "2026-05-01,08:00:00,08:00:02,3,2,0.7,+00:00,1,,\r\n" },
    { "a long workout", UtcSeconds(2026, 5, 1, 8, 0, 0), UtcSeconds(2026, 5, 1, 10, 1, 5), 1000, 0, INT64_MAX, 0, true,
        "2026-05-01,08:00:00,10:01:05,1000,7265,7.3,+00:00,1,,\r\n" },
    { "a zone west of UTC, half hours", UtcSeconds(2026, 7, 1, 12, 0, 0), UtcSeconds(2026, 7, 1, 12, 0, 9), 1, -150,
        INT64_MAX, 0, true, "2026-07-01,09:30:00,09:30:09,1,9,9.0,-02:30,1,,\r\n" },
    { "recovered after a crash", UtcSeconds(2026, 12, 13, 22, 24, 27), UtcSeconds(2026, 12, 13, 22, 24, 34), 1, 540,
        INT64_MAX, 0, false, "2026-12-14,07:24:27,07:24:34,1,7,7.0,+09:00,0,,\r\n" },
};

// Builds the input the program would have at the end of a workout. The clock is made anew for each
// case, so an offset or a change of offset cannot carry over to the next one.
inline WorkoutRecord RecordOf(const LogRowCase& c)
{
    ZoneClock clock(c.offsetMinutes, c.switchAt, c.offsetAfter);
    WorkoutState state;
    state.startTime = c.start;
    state.endTime = c.end;
    state.count = c.count;
    return RecordOfWorkout(state, clock, c.stopped);
}

// ---- Reading a log back -----------------------------------------------------

inline const std::string kHeaderUtf8 = std::string(kLogHeader);
// The header as Excel on a Japanese Windows saves it: CP932, no mark.
inline const std::string kHeaderCp932 = "\x93\xfa\x95\x74,\x8a\x4a\x8e\x6e\x8e\x9e\x8d\x8f,\x8d\xc5\x8c\xe3\x82\xcc\x83\x4a"
                                        "\x83\x45\x83\x93\x83\x67\x8e\x9e\x8d\x8f,\x89\xf1\x90\x94,x,y,UTC\x8d\xb7,\x92\xe2\x8e\x7e";
// Eight fields and no line end, so that each case can choose CRLF, LF, a lone CR or nothing. The
// figures agree with each other: 07:24:27 to 07:24:50 is 23 seconds, and over 3 counts that is
// 7.7. The tables below copy this string while they are initialized, so it has to be defined
// before them.
inline const std::string kRowA = "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1";
// Differs from kRowA in its date and stop mark as well as its figures, so a case can tell which of
// the two was read last. 18:02:11 to 18:40:03 is 2272 seconds, and over 211 counts that is 10.8.
inline const std::string kRowB = "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0";

// A log holding kRowA with its field `index` (0: the date ... 7: stopped)
// written as `text` instead.
inline std::string LogWithRowAField(std::size_t index, const std::string& text)
{
    // The row is put together again field by field. `text` goes in as it is, so a comma in it
    // would add a field, and an index above 7 would leave the row unchanged.
    std::string row;
    std::size_t field = 0;
    // `<=` also admits an empty last field, which would begin exactly at the end of the string.
    // After the last field `begin` is the size plus one, and the loop ends.
    for (std::size_t begin = 0; begin <= kRowA.size(); ++field) {
        // After the last comma `find` gives npos, which the minimum turns into the end of the row,
        // so the last field needs no step of its own.
        const std::size_t end = std::min(kRowA.find(',', begin), kRowA.size());
        // The comma goes before each field but the first, so none is left over at the end. Index 3
        // with "+3" gives "...,07:24:50,+3,23,...", one field changed and seven as they were.
        row += (field == 0 ? "" : ",") + (field == index ? text : kRowA.substr(begin, end - begin));
        begin = end + 1;
    }
    // No mark and a proper line end: the only thing out of the ordinary in the log is the field
    // under test, so a count of 0 rows must come from that field.
    return kHeaderUtf8 + "\r\n" + row + "\r\n";
}

// A file's bytes and what is to come out of them. A row that does not read is dropped alone, so a
// case states how many rows are left and not an error.
struct ReadLogCase {
    const char* name;
    // The raw bytes of the file, mark and line ends included. It is a `std::string` because most
    // of these are joined from the strings above.
    std::string content;
    // Rows read, not lines. In "a torn last line is skipped" the file has three lines: the header,
    // one whole row and one of three fields, and this is 1.
    int rows;
    // Comparing the rewritten row and not the source text shows what was understood: 7:24:27 comes
    // back as 07:24:27, 7.70 as 7.7, and a row of eight fields with two empty ones added.
    const char* lastRow; // the last row read, written again; "" for none
};

// A row has 8 or 10 fields; 9 and 11 are refused. A bad value in the first eight fields loses the
// row, but an effort that does not read is only left empty. CR, LF and CRLF each end a line, so CR
// CR LF is a row's end and a blank line. Numbers may have twelve digits at most: 000000000003 is
// 3, and one more zero is refused. The largest count is 2147483647. An average of 7.79 reads as
// 7.7, since reading cuts where writing rounds.
inline const ReadLogCase kReadLogCases[] = {
    { "as written: mark, CRLF", std::string(kByteOrderMark) + kHeaderUtf8 + "\r\n" + kRowA + "\r\n" + kRowB + "\r\n", 2,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,,\r\n" },
    { "no mark, LF", kHeaderUtf8 + "\n" + kRowA + "\n" + kRowB + "\n", 2,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,,\r\n" },
    { "CP932 header, no mark", kHeaderCp932 + "\r\n" + kRowA + "\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "no line end after the last row", kHeaderUtf8 + "\r\n" + kRowA, 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "a torn last line is skipped", kHeaderUtf8 + "\r\n" + kRowA + "\r\n2026-12-15,18:02:11,18:4", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "a row torn before its last field", kHeaderUtf8 + "\r\n" + kRowA + "\r\n2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "rows after a torn line are read", kHeaderUtf8 + "\r\n2026-12-14,07:2\r\n" + kRowB + "\r\n", 1,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,,\r\n" },
    { "a row ended by a lone CR, then one by CRLF", kHeaderUtf8 + "\r\n" + kRowA + "\r" + kRowB + "\r\n", 2,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,,\r\n" },
    { "lone CRs alone, as an old Mac saves", kHeaderUtf8 + "\r" + kRowA + "\r" + kRowB + "\r", 2,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,,\r\n" },
    { "a row cut after its CR, and the next row after the line end written then",
        kHeaderUtf8 + "\r\n" + kRowA + "\r\r\n" + kRowB + "\r\n", 2,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,,\r\n" },
    { "blank lines", "\r\n" + kHeaderUtf8 + "\r\n\r\n" + kRowA + "\r\n\n\r\n" + kRowB + "\r\n\r\n", 2,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,,\r\n" },
    { "fields a spreadsheet quoted", kHeaderUtf8 + "\r\n\"2026-12-14\",\"07:24:27\",07:24:50,\"3\",23,7.7,\"+09:00\",1\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "a time without its leading zero", kHeaderUtf8 + "\r\n2026-12-14,7:24:27,7:24:50,3,23,7.7,+09:00,1\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "two decimals saved back", kHeaderUtf8 + "\r\n2026-12-14,07:24:27,07:24:50,3,23,7.70,+09:00,1\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "empty", "", 0, "" },
    { "a mark alone", std::string(kByteOrderMark), 0, "" },
    { "header only", std::string(kByteOrderMark) + kHeaderUtf8 + "\r\n", 0, "" },
    { "nine fields", kHeaderUtf8 + "\r\n" + kRowA + ",9\r\n", 0, "" },
    { "eleven fields", kHeaderUtf8 + "\r\n" + kRowA + ",4.9,51,1\r\n", 0, "" },
    // Rows with their effort: METs to a tenth, kcal whole, either empty.
    { "ten fields with the effort", kHeaderUtf8 + "\r\n" + kRowA + ",4.9,51\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,4.9,51\r\n" },
    { "ten fields, no weight", kHeaderUtf8 + "\r\n" + kRowA + ",12.0,\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,12.0,\r\n" },
    { "ten fields, no rate", kHeaderUtf8 + "\r\n" + kRowA + ",,\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "an effort that does not read leaves the row", kHeaderUtf8 + "\r\n" + kRowA + ",lots,-5\r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "8 and 10 fields in one log",
        std::string(kByteOrderMark) + kHeaderUtf8 + "\r\n" + kRowA + "\r\n" + kRowB + ",4.9,\r\n", 2,
        "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0,4.9,\r\n" },
    { "a count of zero is no workout", kHeaderUtf8 + "\r\n2026-12-14,07:24:27,07:24:50,0,23,7.7,+09:00,1\r\n", 0, "" },
    { "a month that is none", kHeaderUtf8 + "\r\n2026-13-14,07:24:27,07:24:50,3,23,7.7,+09:00,1\r\n", 0, "" },
    { "a day February has not", kHeaderUtf8 + "\r\n2026-02-30,07:24:27,07:24:50,3,23,7.7,+09:00,1\r\n", 0, "" },
    { "a leap day in a year without one", kHeaderUtf8 + "\r\n2026-02-29,07:24:27,07:24:50,3,23,7.7,+09:00,1\r\n", 0, "" },
    { "a leap day", kHeaderUtf8 + "\r\n2028-02-29,07:24:27,07:24:50,3,23,7.7,+09:00,1\r\n", 1,
        "2028-02-29,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "the 31st of a month of 30 days", kHeaderUtf8 + "\r\n2026-11-31,07:24:27,07:24:50,3,23,7.7,+09:00,1\r\n", 0, "" },
    // Numbers: digits alone, a minus only where a field may be negative,
    // nothing before or after them but the spaces a field may have around it.
    { "spaces and tabs around the fields",
        kHeaderUtf8 + "\r\n 2026-12-14 ,\t07:24:27, 07:24:50 , 3\t,23 , 7.7 , +09:00, 1 \r\n", 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "the largest count", LogWithRowAField(3, "2147483647"), 1,
        "2026-12-14,07:24:27,07:24:50,2147483647,23,7.7,+09:00,1,,\r\n" },
    { "leading zeros, twelve digits in all", LogWithRowAField(3, "000000000003"), 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "a time below zero, after the clock was set back", LogWithRowAField(4, "-23"), 1,
        "2026-12-14,07:24:27,07:24:50,3,-23,7.7,+09:00,1,,\r\n" },
    { "an average below zero", LogWithRowAField(5, "-0.5"), 1, "2026-12-14,07:24:27,07:24:50,3,23,-0.5,+09:00,1,,\r\n" },
    { "decimals past the first are cut, not rounded", LogWithRowAField(5, "7.79"), 1,
        "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,,\r\n" },
    { "a count past the largest", LogWithRowAField(3, "2147483648"), 0, "" },
    { "a count past any 64-bit number", LogWithRowAField(3, "99999999999999999999"), 0, "" },
    { "thirteen digits, even of leading zeros", LogWithRowAField(3, "0000000000003"), 0, "" },
    { "a count with a plus sign", LogWithRowAField(3, "+3"), 0, "" },
    { "a count with junk after it", LogWithRowAField(3, "3x"), 0, "" },
    { "a count written in hexadecimal", LogWithRowAField(3, "0x3"), 0, "" },
    { "an empty count", LogWithRowAField(3, ""), 0, "" },
    { "a minus alone", LogWithRowAField(4, "-"), 0, "" },
    { "a space between the minus and the digits", LogWithRowAField(4, "- 23"), 0, "" },
    { "two minus signs", LogWithRowAField(4, "--23"), 0, "" },
    { "an average with a plus sign", LogWithRowAField(5, "+7.7"), 0, "" },
    { "an average without digits before the point", LogWithRowAField(5, ".7"), 0, "" },
    { "an average without digits after the point", LogWithRowAField(5, "7."), 0, "" },
    { "a year with a sign", LogWithRowAField(0, "+026-12-14"), 0, "" },
    { "an hour with a plus sign", LogWithRowAField(1, "+7:24:27"), 0, "" },
    { "a minute with a minus sign", LogWithRowAField(2, "07:-4:50"), 0, "" },
    { "an offset's minutes with a sign", LogWithRowAField(6, "+09:+0"), 0, "" },
    { "a stop mark with a plus sign", LogWithRowAField(7, "+1"), 0, "" },
};

// ---- Reading the rows of one day alone --------------------------------------

// The rows of every log above dated `day`, read by ReadLogRowsOn, are
// exactly those of ReadLogRows that are so dated, in the same order; and a
// log whose rows are out of order, quoted, spaced or written with a lone CR
// loses none of them.
inline void RowsOfADayAreThatDaysRows(CaseCheck& check)
{
    // Seven rows over four days, out of order, each count different so that it names its row. The
    // row counted 7 ends in a lone CR and is dated the 13th: a reader that missed that line end
    // would lose the row counted 8 behind it, which belongs to the 15th.
    const std::string mixed = kHeaderUtf8 + "\r\n" + kRowB + "\r\n" + kRowA + "\r\n"
        + "\"2026-12-15\",07:00:00,07:01:00,5,60,12.0,+09:00,1\r\n"
        + " 2026-12-15 ,08:00:00,08:01:00,6,60,10.0,+09:00,1\r\n"
        + "2026-12-13,07:00:00,07:01:00,7,60,8.6,+09:00,1,4.0,50\r"
        + "2026-12-15,09:00:00,09:01:00,8,60,7.5,+09:00,1,4.0,50\n"
        + "2026-12-16,07:00:00,07:01:00,9,60,6.7,+09:00,1\r\n";
    // The mixed log goes through the same comparison as the logs of the reading cases, including
    // the empty ones and those whose rows are refused.
    std::vector<std::string> logs { mixed };
    for (const ReadLogCase& c : kReadLogCases)
        logs.push_back(c.content);
    // The 14th and 15th are the dates of kRowA and kRowB, the 16th occurs in the mixed log alone,
    // and no log has a row of 2027-01-01, so there the answer must be empty.
    for (const CivilDate day : { CivilDate { 2026, 12, 14 }, CivilDate { 2026, 12, 15 }, CivilDate { 2026, 12, 16 },
             CivilDate { 2027, 1, 1 } }) {
        for (const std::string& log : logs) {
            // The expected rows are filtered from a full read, so the short reader has to accept,
            // refuse and normalize rows exactly as the full one does.
            std::vector<WorkoutRecord> expected;
            for (const WorkoutRecord& row : ReadLogRows(log))
                if (CivilDate { row.year, row.month, row.day } == day)
                    expected.push_back(row);
            // Equal vectors mean the same rows, with the same fields, in the same order.
            CASE_TRUE(check, ReadLogRowsOn(log, day) == expected);
        }
    }
    // The loop compares the two readers only with each other. This part adds a fixed answer, so a
    // row that both of them lost would still be noticed.
    std::string counts;
    for (const WorkoutRecord& row : ReadLogRowsOn(mixed, CivilDate { 2026, 12, 15 }))
        counts += std::to_string(row.count) + " ";
    // The 15th has kRowB with 211, the quoted row with 5, the spaced one with 6 and the row after
    // the lone CR with 8, in the order of the file and not of their times.
    CASE_EQUAL(check, counts, std::string("211 5 6 8 "));
}

// ---- What an append writes --------------------------------------------------

struct AppendTextCase {
    // What goes before a row depends only on the size of the file and its last byte, so a case
    // needs no file contents.
    const char* name;
    std::uint64_t size;
    // An `int` and not a `char`, so that -1 can stand for no last byte, as in an empty file.
    int lastByte;
    const char* expectedStart; // before the row
};

// A last byte other than LF gets a line end first, which keeps a torn line from swallowing the new
// row. A lone CR counts as unfinished too: the file then holds CR CR LF, which the reading cases
// take as a row's end and a blank line. The header is written out here and not taken from
// `kLogHeader`, so a change of that constant does not change the expectation along with it.
inline const AppendTextCase kAppendTextCases[] = {
    { "a new log starts with the mark and the header", 0, -1,
        "\xEF\xBB\xBF日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止,メッツ,消費カロリー(kcal)\r\n" },
    { "after a whole line, the row alone", 120, '\n', "" },
    { "after a torn line, a line end first", 140, '7', "\r\n" },
    { "after a lone CR, a line end first", 141, '\r', "\r\n" },
};

// ---- A log of 8 fields given the new header ---------------------------------

struct UpgradeCase {
    // An upgrade replaces the first line and nothing else, so each case gives the whole file
    // before and after.
    const char* name;
    std::string content;
    // Since "" means no change, a case cannot ask for an upgrade that leaves an empty file.
    std::string expected; // "" when the log is left as it is
};

// The header of logs written before rows had their effort. These three are string copies, so that
// the tables and the scenarios can join them with `+`.
inline const std::string kOldHeader = std::string(kEightFieldLogHeader);
inline const std::string kNewHeader = std::string(kLogHeader);
inline const std::string kMark = std::string(kByteOrderMark);

// The first line must be the eight-field header exactly, with or without the mark. A longer line,
// the same words in another encoding, or a row in its place all leave the log alone. What follows
// the header is carried over as bytes: LF stays LF, rows of eight fields are not filled up to ten,
// and a torn last line stays torn.
inline const UpgradeCase kUpgradeCases[] = {
    { "mark, CRLF, rows kept byte for byte", kMark + kOldHeader + "\r\n" + kRowA + "\r\n" + kRowB + "\r\n",
        kMark + kNewHeader + "\r\n" + kRowA + "\r\n" + kRowB + "\r\n" },
    { "no mark, LF, a torn last line", kOldHeader + "\n" + kRowA + "\n2026-12-15,18:0",
        kNewHeader + "\n" + kRowA + "\n2026-12-15,18:0" },
    { "header alone, no line end", kMark + kOldHeader, kMark + kNewHeader },
    { "already new", kMark + kNewHeader + "\r\n" + kRowA + "\r\n", "" },
    { "a header in CP932 is not ours to touch", kHeaderCp932 + "\r\n" + kRowA + "\r\n", "" },
    { "a longer first line", kOldHeader + ",メモ\r\n" + kRowA + "\r\n", "" },
    { "rows first, no header", kRowA + "\r\n", "" },
    { "empty", "", "" },
};

// ---- The log over files that fail, hang or were left by a crash -----------

inline constexpr std::chrono::milliseconds kSettle { 10000 };

// A workout of one minute on 2026-12-14 at +09:00, so that cases differ only in the start, the
// count and the stop mark. `count` must not be 0, because the average divides by it, and `minute`
// can be 58 at most for the last minute to stay in the hour.
inline WorkoutRecord Workout(int hour, int minute, int count, bool stopped = true)
{
    WorkoutRecord r;
    r.year = 2026;
    r.month = 12;
    r.day = 14;
    r.startHour = hour;
    r.startMinute = minute;
    r.lastHour = hour;
    r.lastMinute = minute + 1;
    r.count = count;
    r.elapsedSeconds = 60;
    // The 60 seconds are 600 tenths. A count of 3 gives 200, or 20.0 seconds; a count of 9 gives
    // 66, the rest being cut off.
    r.averageTenths = 600 / count;
    r.utcOffsetMinutes = 540;
    r.stopped = stopped;
    return r;
}

// The text of a whole file with these rows. The scenarios use it both to lay out files beforehand
// and as the expected content of logs, journals and rescue files, which therefore all have one
// format.
inline std::string LogOf(std::initializer_list<WorkoutRecord> rows)
{
    return LogFileText(std::vector<WorkoutRecord>(rows));
}

// Passed to `TakeEvents` as the present moment, it makes a call that hangs look an hour old. A
// case can then see it told as not responding without waiting for real.
inline std::chrono::steady_clock::time_point Later()
{
    return std::chrono::steady_clock::now() + std::chrono::hours(1);
}

// Whether `done` holds within `deadline`, looking again every millisecond.
template <typename Done>
bool HoldsWithin(std::chrono::milliseconds deadline, Done done)
{
    // The steady clock is used because setting the system's time does not move it, so the deadline
    // keeps its length.
    const auto until = std::chrono::steady_clock::now() + deadline;
    // The condition is looked at before the clock, so it runs at least once, and something that
    // came true during the last sleep still counts even if the deadline has passed by then.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A name to report and a function to run. `run` is a plain function pointer, so the lambdas in the
// table cannot capture anything and each has to create its own files and logs.
struct LogScenario {
    const char* name;
    void (*run)(CaseCheck& check);
};

// A log as the program wrote it before rows had their effort: the mark, the
// header of 8 fields and two rows of 8 fields.
inline std::string EightFieldLog()
{
    return kMark + kOldHeader + "\r\n" + kRowA + "\r\n" + kRowB + "\r\n";
}
// The same log with the current header, every other byte as it was.
inline std::string EightFieldLogUpgraded()
{
    // This is the yardstick for the upgrade: if the rows were parsed and written again, they would
    // come out with ten fields and no longer match.
    return kMark + kNewHeader + "\r\n" + kRowA + "\r\n" + kRowB + "\r\n";
}

// The number of fields of each line of `content` after its first.
inline std::string FieldsPerRow(const std::string& content)
{
    // Gives the counts as one string such as "8 8 10 10", so that a failed check shows the whole
    // layout at once. A field is counted for each comma plus one; the CR before a line's LF has no
    // influence.
    std::string counts;
    std::size_t begin = content.find('\n');
    // Starts at the LF that ends the header. A final LF with nothing after it ends the loop, so it
    // is not counted as an empty line.
    while (begin != std::string::npos && begin + 1 < content.size()) {
        const std::size_t end = content.find('\n', begin + 1);
        // Without a last LF `end` is npos. The length is then larger than what is left, `substr`
        // stops at the end of the content, and the next turn ends the loop.
        const std::string line = content.substr(begin + 1, end - begin - 1);
        counts += (counts.empty() ? "" : " ") + std::to_string(std::count(line.begin(), line.end(), ',') + 1);
        begin = end;
    }
    return counts;
}

// Copies the events in their order. The cases often pass the result of `TakeEvents` directly,
// which is gone after the statement, so references into it could not be kept.
inline std::vector<LogEvent> EventsOfKind(const std::vector<LogEvent>& events, LogEvent::Kind kind)
{
    std::vector<LogEvent> found;
    for (const LogEvent& event : events)
        if (event.kind == kind)
            found.push_back(event);
    return found;
}

// The log works beside its caller, so a case looks at files only after `Settle` has returned true,
// or after seeing that a call hangs. `Settle` returning false is itself checked in some cases, as
// proof that work is still waiting. A log that goes out of scope without a stop plays the crash,
// and another one on the same files plays the next start.
inline const LogScenario kLogScenarios[] = {
    { "an old log is given the new header once, its rows byte for byte; a new row has 10 fields",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, EightFieldLog());
            {
                // The block ends this log before `next` opens the same files, as a restart of the
                // program would.
                WorkoutLog log(files, at);
                log.Begin();
                CASE_TRUE(check, log.Settle(kSettle));
                // Checked before any stop: starting is enough to have the header changed.
                CASE_EQUAL(check, files.Content(at.logFile), EightFieldLogUpgraded());
                log.Stopped(Workout(9, 0, 3));
                log.Stopped(Workout(10, 0, 4));
                CASE_TRUE(check, log.Settle(kSettle));
                // The two saves are told; the upgrade is not.
                const std::vector<LogEvent> events = log.TakeEvents(Later());
                // Rows are added up and not events, because the two stops may be told in one event
                // or in two.
                std::size_t saved = 0;
                for (const LogEvent& event : EventsOfKind(events, LogEvent::Kind::Saved))
                    saved += event.rows.size();
                CASE_EQUAL(check, saved, std::size_t { 2 });
                // As many saved events as events in all means there is no event of another kind,
                // and so none about the header.
                CASE_EQUAL(check, EventsOfKind(events, LogEvent::Kind::Saved).size(), events.size());
            }
            WorkoutLog next(files, at);
            next.Begin();
            CASE_TRUE(check, next.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile),
                EightFieldLogUpgraded() + LogRow(Workout(9, 0, 3)) + LogRow(Workout(10, 0, 4)));
            CASE_EQUAL(check, FieldsPerRow(files.Content(at.logFile)), std::string("8 8 10 10"));
            // One replacement over both starts: the second found the current header and left the
            // file alone.
            CASE_EQUAL(check, files.Replaces(at.logFile), 1);
        } },
    { "an old log held by another program keeps its header, and is upgraded at a later stop",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, EightFieldLog());
            // Only replacing fails, which separates the two ways of writing: the row can land
            // while the header cannot be changed.
            files.FailReplaceOn(at.logFile, FileFault::InUse); // read and appended to, not replaced
            WorkoutLog log(files, at);
            log.Begin();
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), EightFieldLog());
            log.Stopped(Workout(9, 0, 3));
            CASE_TRUE(check, log.Settle(kSettle));
            // The row of the stop does not wait for the upgrade. It goes in with ten fields below
            // the header of eight.
            CASE_EQUAL(check, files.Content(at.logFile), EightFieldLog() + LogRow(Workout(9, 0, 3)));
            // Being refused the replacement is not told as a failure, since the row itself was
            // saved.
            CASE_TRUE(check, EventsOfKind(log.TakeEvents(Later()), LogEvent::Kind::Failed).empty());
            files.Heal();
            log.Stopped(Workout(10, 0, 4));
            CASE_TRUE(check, log.Settle(kSettle));
            // The later upgrade has to keep the row appended in the meantime, as well as the two
            // older ones.
            CASE_EQUAL(check, files.Content(at.logFile),
                EightFieldLogUpgraded() + LogRow(Workout(9, 0, 3)) + LogRow(Workout(10, 0, 4)));
            CASE_EQUAL(check, files.Replaces(at.logFile), 1);
        } },
    { "an old log that cannot be written is read but never replaced, until it can be",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, EightFieldLog());
            // Replacing is not made to fail here, and still the log must not be replaced: whether
            // it can be appended to decides that.
            files.FailAppendOn(at.logFile, FileFault::AccessDenied);
            WorkoutLog log(files, at);
            log.Begin(CivilDate { 2026, 12, 14 });
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), EightFieldLog());
            CASE_EQUAL(check, files.Replaces(at.logFile), 0);
            // The day's row is told all the same, because reading does not depend on being able to
            // write.
            CASE_EQUAL(check, EventsOfKind(log.TakeEvents(Later()), LogEvent::Kind::Read).size(), std::size_t { 1 });
            files.Heal();
            log.Stopped(Workout(9, 0, 3));
            CASE_TRUE(check, log.Settle(kSettle));
            // The stop after `Heal` does both jobs: the header is changed and the row appended,
            // without a new start.
            CASE_EQUAL(check, files.Content(at.logFile), EightFieldLogUpgraded() + LogRow(Workout(9, 0, 3)));
        } },
    { "an old log and a workout cut short: one read of the log takes the row in and upgrades the header",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, EightFieldLog());
            // A journal as a crash leaves it, its workout marked as not stopped. Together with the
            // old header, the start has two reasons to change the log.
            files.Put(at.journal, LogOf({ Workout(7, 0, 2, false) }));
            WorkoutLog log(files, at);
            log.Begin(CivilDate { 2026, 12, 14 });
            CASE_TRUE(check, log.Settle(kSettle));
            // The append holds the log's lock for its read; the upgrade that
            // rides on that read is made under the same lock, not refused by it.
            CASE_EQUAL(check, files.Content(at.logFile), EightFieldLogUpgraded() + LogRow(Workout(7, 0, 2, false)));
            CASE_EQUAL(check, files.Replaces(at.logFile), 1);
            CASE_TRUE(check, EventsOfKind(log.TakeEvents(Later()), LogEvent::Kind::Failed).empty());
        } },
    { "a row stopped while the upgrade is under way lands once, after it",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, EightFieldLog());
            files.HangOn(at.logFile); // the look at the log waits inside its read
            WorkoutLog log(files, at);
            log.Begin();
            log.Stopped(Workout(9, 0, 3));
            log.Stopped(Workout(10, 0, 4));
            // Shows that both stops came while the log was still being read. Without this check
            // the case could pass with nothing overlapping.
            CASE_TRUE(check, !log.Settle(std::chrono::milliseconds(50)));
            // Must come before the next `Settle`, which would otherwise wait its full ten seconds
            // for a call that cannot end.
            files.Release();
            CASE_TRUE(check, log.Settle(kSettle));
            // Were the new content made from an older read than the appends, a row would be lost,
            // and were it tried twice, a row would be doubled. Each is expected exactly once.
            CASE_EQUAL(check, files.Content(at.logFile),
                EightFieldLogUpgraded() + LogRow(Workout(9, 0, 3)) + LogRow(Workout(10, 0, 4)));
        } },
    { "a log of another header, or none, is never replaced",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            const std::string cp932 = kHeaderCp932 + "\r\n" + kRowA + "\r\n";
            files.Put(at.logFile, cp932);
            WorkoutLog log(files, at);
            log.Begin();
            log.Stopped(Workout(9, 0, 3));
            CASE_TRUE(check, log.Settle(kSettle));
            // The old bytes stay in their encoding, and the row is put after them. Appending does
            // not need a header that is recognized.
            CASE_EQUAL(check, files.Content(at.logFile), cp932 + LogRow(Workout(9, 0, 3)));
            CASE_EQUAL(check, files.Replaces(at.logFile), 0);
        } },
    { "the log's rows of the day asked for are told once, when it can be read",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // One row before and one after the day asked for, so that a filter with only a lower
            // or only an upper bound would be noticed.
            WorkoutRecord yesterday = Workout(6, 0, 5), tomorrow = Workout(6, 0, 6); // a clock set wrong once
            yesterday.day = 13;
            tomorrow.day = 15;
            files.Put(at.logFile, LogOf({ yesterday, Workout(7, 0, 8), tomorrow, Workout(8, 0, 9, false) }));
            files.FailReadOn(at.logFile, FileFault::InUse);
            WorkoutLog log(files, at);
            log.Begin(CivilDate { 2026, 12, 14 });
            CASE_TRUE(check, log.Settle(kSettle));
            // A failed read at the start gives no event at all, not even a failure. It is tried
            // again with the next stop.
            CASE_TRUE(check, log.TakeEvents(Later()).empty()); // not read: nothing told yet
            files.Heal();
            log.Stopped(Workout(9, 0, 3));
            CASE_TRUE(check, log.Settle(kSettle));
            const std::vector<LogEvent> events = log.TakeEvents(Later());
            // Read before the stop's row was appended: that row comes as saved.
            if (CASE_EQUAL(check, events.size(), std::size_t { 2 })) {
                CASE_TRUE(check, events[0].kind == LogEvent::Kind::Read);
                // Both rows of the day in the order of the file, including the one that was not
                // stopped.
                CASE_TRUE(check, events[0].rows == (std::vector<WorkoutRecord> { Workout(7, 0, 8), Workout(8, 0, 9, false) }));
                CASE_TRUE(check, events[1].kind == LogEvent::Kind::Saved);
            }
            // The rows were already told, so asking the same log again must add nothing; otherwise
            // the receiver would count them twice.
            log.Begin(CivilDate { 2026, 12, 14 });
            log.Stopped(Workout(10, 0, 3));
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_TRUE(check, EventsOfKind(log.TakeEvents(Later()), LogEvent::Kind::Read).empty());
        } },
    { "a stop appends one row; the running workout is kept until then",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            WorkoutLog log(files, at);
            log.Begin();
            log.Counted(Workout(7, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            // The record was passed in with its stop mark set, but the journal has it as not
            // stopped: a workout that is only being counted is kept the way a recovery should
            // write it.
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 1, false) }));
            CASE_TRUE(check, !files.Exists(at.logFile));
            log.Counted(Workout(7, 0, 2));
            log.Stopped(Workout(7, 0, 2));
            CASE_TRUE(check, log.Settle(kSettle));
            // One row with the final count, although two counts were reported before the stop.
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 2) }));
            CASE_TRUE(check, !files.Exists(at.journal));
            CASE_EQUAL(check, log.UnsavedRows(), std::size_t { 0 });
            const std::vector<LogEvent> events = log.TakeEvents(std::chrono::steady_clock::now());
            // Journal writes that succeed are not told: the only event is the row. The size is
            // checked first, so `events[0]` is read only when it exists.
            CASE_TRUE(check, events.size() == 1 && events[0].kind == LogEvent::Kind::Saved && events[0].rows.size() == 1);
        } },
    { "a workout cut short is added once, as not stopped",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, LogOf({ Workout(6, 0, 5) }));
            {
                WorkoutLog crashed(files, at);
                crashed.Begin();
                crashed.Counted(Workout(7, 0, 1));
                crashed.Counted(Workout(7, 0, 2));
                CASE_TRUE(check, crashed.Settle(kSettle));
            } // the program ends here without a stop
            // The first start moves the workout from the journal to the log. The second must find
            // nothing left to add.
            for (int start = 0; start < 2; ++start) {
                WorkoutLog next(files, at);
                next.Begin();
                CASE_TRUE(check, next.Settle(kSettle));
            }
            // Only the latest count, 2, is recovered. The recovered row goes after the one that
            // was already there.
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(6, 0, 5), Workout(7, 0, 2, false) }));
            CASE_TRUE(check, !files.Exists(at.journal));
        } },
    { "a count taken back: a crash recovers the corrected workout; none left, nothing kept",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            {
                WorkoutLog crashed(files, at);
                crashed.Begin();
                crashed.Counted(Workout(7, 0, 1));
                crashed.Counted(Workout(7, 0, 2));
                // The journal follows the last report even when the count falls, so 1 has to
                // replace the 2.
                crashed.Counted(Workout(7, 0, 1)); // the second taken back
                CASE_TRUE(check, crashed.Settle(kSettle));
            }
            {
                WorkoutLog next(files, at);
                next.Begin();
                next.Counted(Workout(8, 0, 1));
                WorkoutRecord none = Workout(8, 0, 1);
                // Set afterwards because `Workout` divides by the count. A workout without counts
                // is no workout, and its journal is removed, not left with a zero.
                none.count = 0; // every count taken back
                next.Counted(none);
                CASE_TRUE(check, next.Settle(kSettle));
                CASE_TRUE(check, !files.Exists(at.journal));
            }
            // A third start shows that the 08:00 workout is gone for good, and that the one from
            // 07:00 was added only once.
            WorkoutLog last(files, at);
            last.Begin();
            CASE_TRUE(check, last.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 1, false) }));
        } },
    { "a journal write cut short leaves no new file behind",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // The leftover has count 2 and the journal count 1, so the log shows which was used.
            // The journal wins, and the unfinished file is removed unread.
            files.Put(at.journal + ".new", LogOf({ Workout(7, 0, 2, false) }));
            files.Put(at.journal, LogOf({ Workout(7, 0, 1, false) }));
            WorkoutLog log(files, at);
            log.Begin();
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_TRUE(check, !files.Exists(at.journal + ".new"));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 1, false) }));
        } },
    { "a crash between the recovery's append and the journal's removal adds nothing twice",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // Both hold the workout: the append landed, the journal stayed.
            files.Put(at.logFile, LogOf({ Workout(7, 0, 2, false) }));
            // The same row as in the log, which is how the recovery can tell that it has already
            // been added.
            files.Put(at.journal, LogOf({ Workout(7, 0, 2, false) }));
            WorkoutLog log(files, at);
            log.Begin();
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 2, false) }));
            // The file's content alone would not show a rewrite of the same bytes. No append at
            // all means the match was found before writing.
            CASE_EQUAL(check, files.Appends(), 0);
            CASE_TRUE(check, !files.Exists(at.journal));
        } },
    { "a crash after a stop's append and before the journal's removal adds nothing twice",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, LogOf({ Workout(7, 0, 3) }));
            // The log has the workout as stopped and the journal as not stopped. They must still
            // be taken for the same one, so the comparison cannot include the stop mark.
            files.Put(at.journal, LogOf({ Workout(7, 0, 3, false) }));
            WorkoutLog log(files, at);
            log.Begin();
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 3) }));
        } },
    { "a torn last line stays, and the recovered row goes on a line of its own",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // A whole log with the first part of a second row behind it and no line end.
            const std::string torn = LogOf({ Workout(6, 0, 5) }) + "2026-12-14,06:3";
            files.Put(at.logFile, torn);
            files.Put(at.journal, LogOf({ Workout(7, 0, 2, false) }));
            WorkoutLog log(files, at);
            log.Begin();
            CASE_TRUE(check, log.Settle(kSettle));
            // The torn bytes are not removed or completed. A CRLF closes them, and the recovered
            // row starts on a line of its own.
            CASE_EQUAL(check, files.Content(at.logFile), torn + "\r\n" + LogRow(Workout(7, 0, 2, false)));
            // Three lines follow the header's pattern of rows, of which the torn one does not
            // read: the 06:00 and the 07:00 workouts are left.
            CASE_EQUAL(check, ReadLogRows(files.Content(at.logFile)).size(), std::size_t { 2 });
        } },
    { "a failed append keeps the row, in memory and in the journal, until the next stop",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.FailOn(at.logFile, FileFault::InUse);
            WorkoutLog log(files, at);
            log.Begin();
            log.Stopped(Workout(7, 0, 3));
            CASE_TRUE(check, log.Settle(kSettle));
            const std::vector<LogEvent> events = log.TakeEvents(std::chrono::steady_clock::now());
            CASE_TRUE(check, events.size() == 1 && events[0].kind == LogEvent::Kind::Failed);
            if (!events.empty()) {
                CASE_EQUAL(check, events[0].file, at.logFile);
                // The event carries the file and the reason, so that the receiver can say what is
                // holding the log.
                CASE_TRUE(check, events[0].outcome.fault == FileFault::InUse);
            }
            CASE_EQUAL(check, log.UnsavedRows(), std::size_t { 1 });
            // Here the journal's row keeps its stop mark, unlike that of a running workout. If the
            // program ended now, the next start would add it as stopped.
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 3) }));
            files.Heal();
            log.Counted(Workout(8, 0, 1));
            log.Stopped(Workout(8, 0, 4));
            CASE_TRUE(check, log.Settle(kSettle));
            // The held row goes in before the new one, so the log stays in the order of the stops.
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 3), Workout(8, 0, 4) }));
            CASE_EQUAL(check, log.UnsavedRows(), std::size_t { 0 });
            CASE_TRUE(check, !files.Exists(at.journal));
        } },
    { "rows unsaved at exit that the journal holds are left to the next start, in no other file",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.FailOn(at.logFile, FileFault::InUse);
            {
                WorkoutLog log(files, at);
                log.Begin();
                log.Stopped(Workout(7, 0, 3));
                const LogExit exit = log.Finish(kSettle);
                // Not saved in the log, but not lost either: the journal has it, and a rescue file
                // would only make a second copy for someone to sort out.
                CASE_TRUE(check, !exit.allSaved && exit.keptForNextStart);
                CASE_EQUAL(check, exit.rescueFile, std::string());
                CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 3) }));
            }
            files.Heal();
            WorkoutLog next(files, at);
            next.Begin();
            CASE_TRUE(check, next.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 3) }));
            // The name a rescue file would have had. It is looked for after the second start, so
            // neither the exit nor the recovery wrote one.
            CASE_TRUE(check, !files.Exists(at.folder + "/workouts-unsaved-20261214-070000.csv"));
        } },
    { "rows unsaved at exit go to a new file beside the log when the journal cannot hold them",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // The log and its journal fail one by one while the folder itself works, so a new file
            // beside them can still be created.
            files.FailOn(at.logFile, FileFault::DiskFull);
            files.FailOn(at.journal, FileFault::DiskFull);
            WorkoutLog log(files, at);
            log.Begin();
            log.Stopped(Workout(7, 0, 3));
            const LogExit exit = log.Finish(kSettle);
            CASE_TRUE(check, !exit.allSaved);
            CASE_TRUE(check, exit.outcome.fault == FileFault::DiskFull);
            // The name comes from the workout's date and start: 2026-12-14 at 07:00:00 gives
            // 20261214-070000.
            CASE_EQUAL(check, exit.rescueFile, at.folder + "/workouts-unsaved-20261214-070000.csv");
            CASE_EQUAL(check, files.Content(exit.rescueFile), LogOf({ Workout(7, 0, 3) }));
        } },
    { "rows unsaved at exit go to the temporary folder when the log's folder fails",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // A fault on a folder takes in the files below it, so the log and a rescue file beside
            // it fail together and the temporary folder is next.
            files.FailOn(at.folder, FileFault::AccessDenied);
            WorkoutLog log(files, at);
            log.Begin();
            log.Stopped(Workout(7, 0, 3));
            const LogExit exit = log.Finish(kSettle);
            CASE_EQUAL(check, exit.rescueFile, at.tempFolder + "/workouts-unsaved-20261214-070000.csv");
            CASE_EQUAL(check, files.Content(exit.rescueFile), LogOf({ Workout(7, 0, 3) }));
        } },
    { "a rescue file never overwrites another",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.FailOn(at.logFile, FileFault::DiskFull);
            files.FailOn(at.journal, FileFault::DiskFull);
            files.Put(at.folder + "/workouts-unsaved-20261214-070000.csv", "older");
            WorkoutLog log(files, at);
            // Stopped without `Begin` before it: a row must be kept at exit even then.
            log.Stopped(Workout(7, 0, 3));
            const LogExit exit = log.Finish(kSettle);
            // The name is taken, so a number is added, beginning with 2. The older file may hold
            // rows that are nowhere else.
            CASE_EQUAL(check, exit.rescueFile, at.folder + "/workouts-unsaved-20261214-070000-2.csv");
            CASE_EQUAL(check, files.Content(at.folder + "/workouts-unsaved-20261214-070000.csv"), std::string("older"));
        } },
    { "a write that hangs blocks no caller, is told once, and lands when let go",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            WorkoutLog log(files, at);
            log.Begin();
            // Lets the work of the start finish first, so that what hangs afterwards is the append
            // and not the first read.
            CASE_TRUE(check, log.Settle(kSettle));
            files.HangOn(at.logFile);
            log.Stopped(Workout(7, 0, 3)); // returns at once
            log.Counted(Workout(8, 0, 1));
            CASE_TRUE(check, !log.Settle(std::chrono::milliseconds(50)));
            // Looking from an hour ahead, the hanging append is told as not responding and named
            // with the log's file. The second look below must be empty, or the notice would return
            // at each look.
            const std::vector<LogEvent> told = log.TakeEvents(Later());
            CASE_TRUE(check, told.size() == 1 && told[0].kind == LogEvent::Kind::Failed
                    && told[0].outcome.fault == FileFault::NotResponding && told[0].file == at.logFile);
            CASE_TRUE(check, log.TakeEvents(Later()).empty());
            // Another stop while the first hangs: both land, once each.
            log.Stopped(Workout(8, 0, 2));
            files.Release();
            CASE_TRUE(check, log.Settle(kSettle));
            // The row told as failed must not be tried a second time when the first call finally
            // succeeds.
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 3), Workout(8, 0, 2) }));
        } },
    { "a stop's row is told with the journal's write after it, in one look",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // A journal that has failed once is needed here: a later success is told only when it
            // ends a fault that was told.
            files.FailOn(at.journal, FileFault::AccessDenied);
            WorkoutLog log(files, at);
            log.Begin();
            log.Counted(Workout(7, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, EventsOfKind(log.TakeEvents(Later()), LogEvent::Kind::Failed).size(), std::size_t { 1 });
            files.Heal();
            // A moment before any write began: nothing is told as not responding.
            const auto before = std::chrono::steady_clock::now();
            // Only the removal hangs, and it comes after the append. That stops the log exactly
            // between the row being on disk and the journal being gone.
            files.HangOn(at.journal, MemoryFiles::Call::Remove);
            log.Stopped(Workout(7, 0, 2));
            CASE_TRUE(check, HoldsWithin(kSettle, [&] { return files.Hanging(); }));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 2) }));
            // The row is held back although it is saved, so that both results reach the receiver
            // in one look and not as two changes shortly after each other.
            CASE_TRUE(check, log.TakeEvents(before).empty()); // the row is on disk; the journal's write waits
            files.Release();
            CASE_TRUE(check, log.Settle(kSettle));
            std::vector<LogEvent> events = log.TakeEvents(before);
            if (CASE_EQUAL(check, events.size(), std::size_t { 2 })) {
                CASE_TRUE(check, events[0].kind == LogEvent::Kind::Saved && events[0].file == at.logFile);
                CASE_TRUE(check, events[0].rows == std::vector<WorkoutRecord> { Workout(7, 0, 2) });
                // This event ends the failure told at the beginning. In the cases where the
                // journal had not failed, it does not appear.
                CASE_TRUE(check, events[1].kind == LogEvent::Kind::Saved && events[1].file == at.journal);
            }
            // A journal that does not answer holds nothing up for long: the
            // row is told with it.
            log.Counted(Workout(8, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            files.HangOn(at.journal, MemoryFiles::Call::Remove);
            log.Stopped(Workout(8, 0, 2));
            CASE_TRUE(check, HoldsWithin(kSettle, [&] { return files.Hanging(); }));
            // Seen from an hour later the journal counts as not responding, and the row is no
            // longer kept waiting for it.
            events = log.TakeEvents(Later());
            if (CASE_EQUAL(check, events.size(), std::size_t { 2 })) {
                CASE_TRUE(check, events[0].kind == LogEvent::Kind::Saved && events[0].file == at.logFile);
                CASE_TRUE(check, events[1].kind == LogEvent::Kind::Failed && events[1].file == at.journal
                        && events[1].outcome.fault == FileFault::NotResponding);
            }
            files.Release();
            CASE_TRUE(check, log.Settle(kSettle));
            // Once it answers, its fault is over: told, so that its notice goes.
            events = log.TakeEvents(Later());
            if (CASE_EQUAL(check, events.size(), std::size_t { 1 }))
                CASE_TRUE(check, events[0].kind == LogEvent::Kind::Saved && events[0].file == at.journal);
        } },
    { "a journal's write that does not answer, then does: the fault is told over, and a stop behind it is told at once",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            WorkoutLog log(files, at);
            log.Begin();
            CASE_TRUE(check, log.Settle(kSettle));
            files.HangOn(at.journal);
            log.Counted(Workout(7, 0, 1));
            // Without this wait the next look could come before the write has begun, and there
            // would be nothing to call overdue.
            CASE_TRUE(check, HoldsWithin(kSettle, [&] { return files.Hanging(); }));
            std::vector<LogEvent> events = log.TakeEvents(Later());
            CASE_TRUE(check, events.size() == 1 && events[0].kind == LogEvent::Kind::Failed
                    && events[0].file == at.journal && events[0].outcome.fault == FileFault::NotResponding);
            // A stop while the journal still hangs: its row waits behind it,
            // and the window hears so at its next look, not when it answers.
            log.Stopped(Workout(7, 0, 2));
            // The journal's fault was told already and is not repeated. The new event is for the
            // log's file, because the row cannot be written until the call before it ends.
            events = log.TakeEvents(Later());
            CASE_TRUE(check, events.size() == 1 && events[0].kind == LogEvent::Kind::Failed
                    && events[0].file == at.logFile && events[0].outcome.fault == FileFault::NotResponding);
            files.Release();
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 2) }));
            // The two results may come in either order or among other events, so the loop looks
            // for each and does not fix positions.
            bool journalAnswered = false, rowSaved = false;
            for (const LogEvent& event : log.TakeEvents(Later())) {
                journalAnswered = journalAnswered || (event.kind == LogEvent::Kind::Saved && event.file == at.journal);
                rowSaved = rowSaved
                    || (event.kind == LogEvent::Kind::Saved && event.rows == std::vector<WorkoutRecord> { Workout(7, 0, 2) });
            }
            CASE_TRUE(check, journalAnswered);
            CASE_TRUE(check, rowSaved);
        } },
    { "at exit over a folder that hangs, every wait ends in time and the rows go to the temporary folder",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            const std::string besideLog = at.folder + "/workouts-unsaved-20261214-070000.csv";
            // Held by a pointer so that the other thread can destroy it, which brings the wait in
            // its destructor within the time measured.
            auto log = std::make_unique<WorkoutLog>(files, at);
            log->Begin();
            CASE_TRUE(check, log->Settle(kSettle));
            // Set after the start has settled, and on the whole folder, so the append and a rescue
            // file beside the log both hang.
            files.HangOn(at.folder);
            log->Stopped(Workout(7, 0, 3));
            // Each of the exit's three waits (the log's work beside the
            // window, then a rescue file beside the log, then one in the
            // temporary folder) lasts a second at most; the window's thread
            // is let go after them, and after the log's own wait for its
            // work at the end.
            auto finished = std::async(std::launch::async, [&] {
                LogExit exit = log->Finish(std::chrono::milliseconds(1000));
                log.reset();
                return exit;
            });
            // `get` is called only once the result is ready, since it would otherwise wait without
            // limit. If the time runs out, the `Release` below still lets the thread end before
            // the future's destructor waits for it.
            if (CASE_TRUE(check, finished.wait_for(kSettle) == std::future_status::ready)) {
                const LogExit exit = finished.get();
                // The journal cannot be counted on while its folder hangs, so the rows are not
                // reported as kept and have to go elsewhere.
                CASE_TRUE(check, !exit.allSaved && !exit.keptForNextStart);
                CASE_TRUE(check, exit.outcome.fault == FileFault::NotResponding);
                CASE_EQUAL(check, exit.rescueFile, at.tempFolder + "/workouts-unsaved-20261214-070000.csv");
                CASE_EQUAL(check, files.Content(exit.rescueFile), LogOf({ Workout(7, 0, 3) }));
            }
            // Let go, the calls left behind end on their own: the append
            // lands and the rescue beside the log is written late.
            files.Release();
            // The log object is gone, so there is no `Settle` to ask, and the files are looked at
            // until both late writes have landed.
            CASE_TRUE(check, HoldsWithin(kSettle, [&] {
                return files.Content(at.logFile) == LogOf({ Workout(7, 0, 3) }) && files.Exists(besideLog);
            }));
        } },
    { "a journal that cannot be read is never written over",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.journal, LogOf({ Workout(6, 0, 9, false) }));
            files.FailOn(at.journal, FileFault::AccessDenied);
            WorkoutLog log(files, at);
            log.Begin();
            // A full workout passes while the journal cannot be read. Keeping this count there
            // would destroy rows nobody has seen yet.
            log.Counted(Workout(7, 0, 1));
            log.Stopped(Workout(7, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            files.Heal();
            // The unread row is still there for a later start, and the finished workout went
            // straight to the log without a journal.
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(6, 0, 9, false) }));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 1) }));
        } },
    { "a log that cannot be read holds the recovery back, and the journal keeps it",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, LogOf({ Workout(6, 0, 5) }));
            files.Put(at.journal, LogOf({ Workout(7, 0, 2, false) }));
            files.FailOn(at.logFile, FileFault::InUse);
            WorkoutLog log(files, at);
            log.Begin();
            log.Counted(Workout(8, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            // Without reading the log it is unknown whether the 07:00 row is in it already, so the
            // row is not appended. The running workout joins it in the journal and does not
            // replace it.
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 2, false), Workout(8, 0, 1, false) }));
            files.Heal();
            log.Stopped(Workout(8, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            // The stop brings the recovery with it, and the recovered row goes in before the one
            // just stopped.
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(6, 0, 5), Workout(7, 0, 2, false), Workout(8, 0, 1) }));
        } },

    // ---- Counters that share one data folder (one home on two sessions) ----
    { "a second counter keeps a journal of its own and takes nothing of the first's",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            WorkoutLog first(files, at);
            first.Begin();
            first.Counted(Workout(7, 0, 2));
            CASE_TRUE(check, first.Settle(kSettle));
            // Created while the first is alive and holds the first journal. To this counter that
            // journal must look used, not left behind by a crash.
            WorkoutLog second(files, at);
            second.Begin();
            second.Counted(Workout(7, 5, 1));
            CASE_TRUE(check, second.Settle(kSettle));
            CASE_TRUE(check, !files.Exists(at.logFile)); // the first's workout runs on: no row of it yet
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 2, false) }));
            CASE_EQUAL(check, second.JournalFile(), at.JournalOfSlot(2));
            // Each journal holds its own counter's workout alone, so either counter can be
            // recovered without the other.
            CASE_EQUAL(check, files.Content(at.JournalOfSlot(2)), LogOf({ Workout(7, 5, 1, false) }));
            first.Counted(Workout(7, 0, 3));
            first.Stopped(Workout(7, 0, 3));
            second.Stopped(Workout(7, 5, 1));
            CASE_TRUE(check, first.Settle(kSettle) && second.Settle(kSettle));
            const std::string log = files.Content(at.logFile);
            // The two counters append independently, so either order is right. Any other content
            // means that a row was lost, doubled or written over.
            CASE_TRUE(check, log == LogOf({ Workout(7, 0, 3), Workout(7, 5, 1) })
                    || log == LogOf({ Workout(7, 5, 1), Workout(7, 0, 3) }));
            CASE_TRUE(check, !files.Exists(at.journal) && !files.Exists(at.JournalOfSlot(2)));
        } },
    { "a counter that ended without a stop beside a running one is recovered at the next start, once",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            WorkoutLog running(files, at);
            running.Begin();
            // Stays alive to the end of the case, so its lock tells the later starts that the
            // first journal is in use.
            running.Counted(Workout(7, 0, 2));
            CASE_TRUE(check, running.Settle(kSettle));
            {
                WorkoutLog crashed(files, at); // the journal of slot 2
                crashed.Begin();
                crashed.Counted(Workout(7, 5, 4));
                CASE_TRUE(check, crashed.Settle(kSettle));
            }
            // Both starts take the slot the crashed counter had. The first adds its row, and the
            // second must find the journal gone.
            for (int start = 0; start < 2; ++start) {
                WorkoutLog next(files, at); // slot 2, free again: the crashed counter's
                next.Begin();
                CASE_TRUE(check, next.Settle(kSettle));
            }
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 5, 4, false) }));
            CASE_TRUE(check, !files.Exists(at.JournalOfSlot(2)));
            // The running workout is neither recovered nor removed by the starts beside it.
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 2, false) }));
        } },
    { "a journal of another slot left behind is taken over, and goes once this counter's journal holds its rows",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.logFile, LogOf({ Workout(6, 0, 5) }));
            // Slot 3 is not the one this counter will use itself, so it has to look through the
            // other slots to find the row.
            files.Put(at.JournalOfSlot(3), LogOf({ Workout(7, 0, 2, false) }));
            files.FailAppendOn(at.logFile, FileFault::InUse); // a spreadsheet holds the log
            {
                WorkoutLog log(files, at);
                log.Begin();
                CASE_TRUE(check, log.Settle(kSettle));
                CASE_EQUAL(check, log.JournalFile(), at.journal);
                // The log cannot take the row yet, so it moves to this counter's own journal. The
                // copy in slot 3 may go only after that, or a crash in between would lose it.
                CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 2, false) }));
                CASE_TRUE(check, !files.Exists(at.JournalOfSlot(3)));
                // The lock is needed only for taking the journal over. Were it kept, another
                // counter would find slot 3 in use.
                CASE_TRUE(check, !files.Locked(at.JournalLockOfSlot(3)));
            }
            files.Heal();
            WorkoutLog next(files, at);
            next.Begin();
            CASE_TRUE(check, next.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(6, 0, 5), Workout(7, 0, 2, false) }));
            CASE_TRUE(check, !files.Exists(at.journal));
        } },
    { "a workout in two journals (a crash while one was taken over) lands once",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.Put(at.journal, LogOf({ Workout(7, 0, 2, false) }));
            // Holds the workout of the first journal and one more, so dropping the whole second
            // journal as a double would lose the 08:00 row.
            files.Put(at.JournalOfSlot(2), LogOf({ Workout(7, 0, 2, false), Workout(8, 0, 1, false) }));
            WorkoutLog log(files, at);
            log.Begin();
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, ReadLogRows(files.Content(at.logFile)).size(), std::size_t { 2 });
            // Compares the rows and not the bytes: each workout is there once, in the order in
            // which the journals are numbered.
            CASE_TRUE(check, ReadLogRows(files.Content(at.logFile))
                    == (std::vector<WorkoutRecord> { Workout(7, 0, 2, false), Workout(8, 0, 1, false) }));
            CASE_TRUE(check, !files.Exists(at.journal) && !files.Exists(at.JournalOfSlot(2)));
        } },
    { "with every journal held by other counters, the journal is told as failing until one is free, and the stop lands",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // A lock is held as long as its object lives, so this vector plays the other counters.
            // Slots are counted from 1 and the vector from 0.
            std::vector<std::unique_ptr<HeldLock>> others(kJournalSlots);
            for (int slot = 1; slot <= kJournalSlots; ++slot)
                CASE_TRUE(check, files.Lock(at.JournalLockOfSlot(slot), std::chrono::milliseconds(0), others[slot - 1]).Ok());
            WorkoutLog log(files, at);
            log.Begin();
            log.Counted(Workout(7, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            const std::vector<LogEvent> failed = EventsOfKind(log.TakeEvents(Later()), LogEvent::Kind::Failed);
            // `CASE_EQUAL` also returns whether it held, so the first element is read only when
            // there is one.
            if (CASE_EQUAL(check, failed.size(), std::size_t { 1 }))
                CASE_EQUAL(check, failed[0].file, log.JournalFile());
            // Frees the last slot alone, so the name checked below shows that the counter went
            // through all the others to get there.
            others.back().reset(); // one of them ends: the next count has a journal
            log.Counted(Workout(7, 0, 2));
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, log.JournalFile(), at.JournalOfSlot(kJournalSlots));
            // The journal has the count of 2 from the report after the release. A start is not
            // needed to try for a lock again.
            CASE_EQUAL(check, files.Content(at.JournalOfSlot(kJournalSlots)), LogOf({ Workout(7, 0, 2, false) }));
            log.Stopped(Workout(7, 0, 2));
            CASE_TRUE(check, log.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 2) }));
        } },
    { "a journal whose lock cannot be had is nobody's: the next is taken, and a counter beside it takes nothing",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            files.FailOn(at.JournalLockOfSlot(1), FileFault::IsFolder); // a folder in the lock file's place
            WorkoutLog first(files, at);
            first.Begin();
            first.Counted(Workout(7, 0, 2));
            CASE_TRUE(check, first.Settle(kSettle));
            // A lock that fails is passed over just like one that is held, and the next slot
            // becomes this counter's.
            CASE_EQUAL(check, first.JournalFile(), at.JournalOfSlot(2));
            WorkoutLog second(files, at);
            second.Begin();
            second.Counted(Workout(7, 5, 1));
            CASE_TRUE(check, second.Settle(kSettle));
            // Slot 1 still fails and slot 2 is in use, so the second counter comes to slot 3
            // without touching the journal of slot 2.
            CASE_EQUAL(check, second.JournalFile(), at.JournalOfSlot(3));
            CASE_TRUE(check, !files.Exists(at.logFile));
            CASE_EQUAL(check, files.Content(at.JournalOfSlot(2)), LogOf({ Workout(7, 0, 2, false) }));
            first.Stopped(Workout(7, 0, 2));
            CASE_TRUE(check, first.Settle(kSettle));
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 2) }));
        } },
    { "with no journal's lock to be had, the journal is told as failing for that reason, and the stop lands",
        [](CaseCheck& check) {
            MemoryFiles files;
            const LogLocation at = MemoryLocation();
            // Unlike the case with all the journals in use, no lock can even be tried here, so
            // nothing shows which journals are in use.
            for (int slot = 1; slot <= kJournalSlots; ++slot)
                files.FailOn(at.JournalLockOfSlot(slot), FileFault::AccessDenied);
            files.Put(at.journal, LogOf({ Workout(6, 0, 3, false) })); // whose, nobody can tell: left alone
            WorkoutLog log(files, at);
            log.Begin();
            log.Counted(Workout(7, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            const std::vector<LogEvent> failed = EventsOfKind(log.TakeEvents(Later()), LogEvent::Kind::Failed);
            // The journal's event carries the fault of the lock, so the reason shown is the true
            // one and not merely that no journal was free.
            if (CASE_EQUAL(check, failed.size(), std::size_t { 1 }))
                CASE_TRUE(check, failed[0].outcome.fault == FileFault::AccessDenied);
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(6, 0, 3, false) }));
            log.Stopped(Workout(7, 0, 1));
            CASE_TRUE(check, log.Settle(kSettle));
            // The stop needs no journal to reach the log. The 06:00 workout is missing from it,
            // since a journal that could not be locked must not be recovered either.
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 1) }));
        } },
};

} // namespace Trelvo_counter2::testing
