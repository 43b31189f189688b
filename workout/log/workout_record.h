#pragma once

// One workout as a row of the log (workouts.csv): the record made from the
// counter's state, the row written for it, and a log's text read back into
// records, tolerant of what spreadsheets do to a CSV file.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trelvo_counter2 {

class Clock;
struct CivilDate;
struct WorkoutState;

// One workout as the log keeps it: what the window shows of it, as data.
// Times are local, at the start's UTC offset.
struct WorkoutRecord {
    int year = 0, month = 0, day = 0;             // the date of the start
    int startHour = 0, startMinute = 0, startSecond = 0;
    int lastHour = 0, lastMinute = 0, lastSecond = 0; // the last count
    std::int32_t count = 0;
    std::int32_t elapsedSeconds = 0;              // last count - start
    std::int64_t averageTenths = 0;               // seconds per repetition, in tenths
    int utcOffsetMinutes = 0;                     // at the start
    bool stopped = true;                          // false: kept after the program ended mid-workout
    std::optional<std::int32_t> metsTenths;       // the effort in METs, in tenths; none without a rate or in an older row
    std::optional<std::int32_t> kcal;             // none without a weight

    bool operator==(const WorkoutRecord&) const = default;
};

// The same workout whatever its later counts: its start, to the second, in
// its own zone. No two workouts start in the same second.
bool SameWorkout(const WorkoutRecord& a, const WorkoutRecord& b);

// The record of the running or last workout of `state`, read through `clock`
// as the window's texts are.
WorkoutRecord RecordOfWorkout(const WorkoutState& state, Clock& clock, bool stopped);

// Seconds east of UTC of a local breakdown of `seconds`.
std::int32_t UtcOffsetSeconds(const std::tm& local, std::int64_t seconds);

// The first line of every log, after the byte-order mark.
inline constexpr std::string_view kLogHeader
    = "日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止,メッツ,消費カロリー(kcal)";
// The header of logs written before rows had their effort. Their rows of 8
// fields still read; such a log is given the new header once (UpgradedLogText).
inline constexpr std::string_view kEightFieldLogHeader
    = "日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止";
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1,4.9,51" with its CRLF; an
// effort the record lacks is an empty field.
std::string LogRow(const WorkoutRecord& record);

// A line of a log (without its line end) read back; false for the header, a
// torn line, a blank line or anything else that is not a whole row.
bool ParseLogRow(std::string_view line, WorkoutRecord& record);

// Every whole row of a log's content, in file order. A byte-order mark or
// none, CRLF or LF, a header in any encoding, blank and torn lines: all read.
std::vector<WorkoutRecord> ReadLogRows(std::string_view content);

// The same, of the rows dated `day` alone. A line that starts with a date
// as this program writes it ("2026-12-14,") and another day is passed over
// unparsed, so a long log costs little more than its reading.
std::vector<WorkoutRecord> ReadLogRowsOn(std::string_view content, const CivilDate& day);

// What to write at the end of a log of `fileSize` bytes whose last byte is
// `lastByte` (-1 when empty) to add `rows`: the mark and header first in an
// empty file, and a line end first after a torn last line, so the torn line
// stays a line of its own and never swallows the new rows.
std::string LogAppendText(std::uint64_t fileSize, int lastByte, const std::vector<WorkoutRecord>& rows);

// A whole log holding `rows`: mark, header and rows.
std::string LogFileText(const std::vector<WorkoutRecord>& rows);

// A log whose first line is the header of 8 fields, with the current header
// in its place and every other byte as it was (its mark, its rows, its line
// ends); nothing when its header is any other.
std::optional<std::string> UpgradedLogText(std::string_view content);

} // namespace Trelvo_counter2
