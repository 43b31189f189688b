#pragma once

// Taking a workout out of a log's text and putting it back: every other
// byte of the log (its mark, its header, its other rows, torn lines and
// line ends) stays as it was.
#include "log/workout_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace Trelvo_counter2 {

// A row taken out of a log: the row's line as it was (with its line end,
// if it had one), and the line before it, to find its place again.
struct RemovedRow {
    std::string line;
    std::string lineBefore; // empty: it was the log's first line
};

struct LogWithoutRow {
    std::string content;
    RemovedRow removed;
};

// `content` without the first row that reads as `record` (every field the
// same); nothing when no row does.
std::optional<LogWithoutRow> WithoutRow(std::string_view content, const WorkoutRecord& record);

// `content` with `removed` put back after its line before, or at the end
// when that line has gone (never lost), a line end first after a torn last
// line.
std::string WithRowBack(std::string_view content, const RemovedRow& removed);

// What to write at the end of workouts-deleted.csv of `fileSize` bytes
// whose last byte is `lastByte` (-1 when empty) to keep `removed`: the mark
// and header first in a new file, a line end after a torn last line, and
// the row with a CRLF of its own.
std::string DeletedAppendText(std::uint64_t fileSize, int lastByte, const RemovedRow& removed);

// `content` of workouts-deleted.csv without the last copy of `removed`'s
// line, once it is back in the log; nothing when it holds none.
std::optional<std::string> WithoutLastCopy(std::string_view content, const RemovedRow& removed);

} // namespace Trelvo_counter2
