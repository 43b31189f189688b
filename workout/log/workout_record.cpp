// Workout records and the log's rows: the record of a workout, its CSV row,
// and the parsing of a row back (fields split as RFC 4180 says, every number
// read with std::from_chars and checked against its range).
#include "log/workout_record.h"

#include "counting/civil_date.h"
#include "counting/ports.h"
#include "counting/texts.h"
#include "counting/workout_state.h"

#include <charconv>
#include <cstdlib>

namespace Trelvo_counter2 {

namespace {

// seconds / count in tenths, rounded half away from zero, as the average text
// rounds its whole seconds.
std::int64_t AverageTenths(std::int32_t seconds, std::int32_t count)
{
    if (count <= 0)
        return 0;
    const std::int64_t tenths = std::int64_t { seconds } * 10;
    const std::int64_t magnitude = (2 * (tenths < 0 ? -tenths : tenths) + count) / (2 * std::int64_t { count });
    return tenths < 0 ? -magnitude : magnitude;
}

void AppendPadded(std::string& out, std::int64_t value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i)
        out += '0';
    out += digits;
}

void AppendTime(std::string& out, int hour, int minute, int second)
{
    AppendPadded(out, hour, 2);
    out += ':';
    AppendPadded(out, minute, 2);
    out += ':';
    AppendPadded(out, second, 2);
}

// Splits one CSV line into fields (RFC 4180: a field may be quoted, with ""
// for a quote inside). False for an unterminated quote.
bool SplitFields(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    std::size_t i = 0;
    while (true) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size())
                    return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',')
                return false;
        } else {
            while (i < line.size() && line[i] != ',')
                field += line[i++];
        }
        fields.push_back(field);
        if (i >= line.size())
            return true;
        ++i; // the comma
    }
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A whole decimal number of `minDigits` to `maxDigits` digits (at most 18),
// digits alone: no sign, no space, nothing after them.
bool ParseDigits(std::string_view text, int minDigits, int maxDigits, std::int64_t& value)
{
    if (static_cast<int>(text.size()) < minDigits || static_cast<int>(text.size()) > maxDigits)
        return false;
    // Unsigned, so that a minus is refused as a plus is.
    std::uint64_t digits = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, digits);
    if (error != std::errc() || stop != end)
        return false;
    value = static_cast<std::int64_t>(digits);
    return true;
}

bool ParseSigned(std::string_view text, std::int64_t limit, std::int64_t& value)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (!ParseDigits(text, 1, 12, value) || value > limit)
        return false;
    if (negative)
        value = -value;
    return true;
}

bool ParseDate(std::string_view text, WorkoutRecord& r)
{
    std::int64_t year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    if (!ParseDigits(text.substr(0, 4), 4, 4, year) || !ParseDigits(text.substr(5, 2), 2, 2, month)
        || !ParseDigits(text.substr(8, 2), 2, 2, day))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const CivilDate date { static_cast<int>(year), static_cast<int>(month), static_cast<int>(day) };
    if (DateOfDay(DayNumber(date)) != date) // a day the month has not, as 02-30
        return false;
    r.year = date.year;
    r.month = date.month;
    r.day = date.day;
    return true;
}

// "7:05:09" or "07:05:09".
bool ParseTime(std::string_view text, int& hour, int& minute, int& second)
{
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos || text.size() != first + 6 || text[first + 3] != ':')
        return false;
    std::int64_t h = 0, m = 0, s = 0;
    if (!ParseDigits(text.substr(0, first), 1, 2, h) || !ParseDigits(text.substr(first + 1, 2), 2, 2, m)
        || !ParseDigits(text.substr(first + 4, 2), 2, 2, s))
        return false;
    if (h > 23 || m > 59 || s > 60)
        return false;
    hour = static_cast<int>(h);
    minute = static_cast<int>(m);
    second = static_cast<int>(s);
    return true;
}

// "7.7", "-3.0", "12": tenths, the first decimal only.
bool ParseTenths(std::string_view text, std::int64_t& tenths)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    std::int64_t whole = 0, fraction = 0;
    if (point == std::string_view::npos) {
        if (!ParseDigits(text, 1, 12, whole))
            return false;
    } else {
        if (!ParseDigits(text.substr(0, point), 1, 12, whole))
            return false;
        const std::string_view decimals = text.substr(point + 1);
        std::int64_t ignored = 0;
        if (!ParseDigits(decimals, 1, 9, ignored))
            return false;
        fraction = decimals[0] - '0';
    }
    tenths = whole * 10 + fraction;
    if (negative)
        tenths = -tenths;
    return true;
}

// "+09:00", "-03:30".
bool ParseOffset(std::string_view text, int& minutes)
{
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return false;
    std::int64_t h = 0, m = 0;
    if (!ParseDigits(text.substr(1, 2), 2, 2, h) || !ParseDigits(text.substr(4, 2), 2, 2, m) || h > 18 || m > 59)
        return false;
    minutes = static_cast<int>(h * 60 + m) * (text[0] == '-' ? -1 : 1);
    return true;
}

} // namespace

bool SameWorkout(const WorkoutRecord& a, const WorkoutRecord& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.startHour == b.startHour
        && a.startMinute == b.startMinute && a.startSecond == b.startSecond && a.utcOffsetMinutes == b.utcOffsetMinutes;
}

std::int32_t UtcOffsetSeconds(const std::tm& local, std::int64_t seconds)
{
    const std::int64_t asIfUtc = DayNumber({ local.tm_year + 1900, local.tm_mon + 1, local.tm_mday }) * 86400
        + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<std::int32_t>(asIfUtc - seconds);
}

WorkoutRecord RecordOfWorkout(const WorkoutState& state, Clock& clock, bool stopped)
{
    const std::tm start = clock.LocalTime(state.startTime);
    const std::tm last = clock.LocalTime(state.endTime);
    WorkoutRecord r;
    r.year = start.tm_year + 1900;
    r.month = start.tm_mon + 1;
    r.day = start.tm_mday;
    r.startHour = start.tm_hour;
    r.startMinute = start.tm_min;
    r.startSecond = start.tm_sec;
    r.lastHour = last.tm_hour;
    r.lastMinute = last.tm_min;
    r.lastSecond = last.tm_sec;
    r.count = state.count;
    r.elapsedSeconds = ElapsedSeconds(state.endTime, state.startTime);
    r.averageTenths = AverageTenths(r.elapsedSeconds, r.count);
    // Whole minutes: every zone in use today is.
    const std::int32_t offset = UtcOffsetSeconds(start, state.startTime);
    r.utcOffsetMinutes = (offset >= 0 ? offset + 30 : offset - 30) / 60;
    r.stopped = stopped;
    return r;
}

std::string LogRow(const WorkoutRecord& r)
{
    std::string row;
    row.reserve(64);
    AppendPadded(row, r.year, 4);
    row += '-';
    AppendPadded(row, r.month, 2);
    row += '-';
    AppendPadded(row, r.day, 2);
    row += ',';
    AppendTime(row, r.startHour, r.startMinute, r.startSecond);
    row += ',';
    AppendTime(row, r.lastHour, r.lastMinute, r.lastSecond);
    row += ',';
    row += std::to_string(r.count);
    row += ',';
    row += std::to_string(r.elapsedSeconds);
    row += ',';
    const std::int64_t tenths = r.averageTenths < 0 ? -r.averageTenths : r.averageTenths;
    if (r.averageTenths < 0)
        row += '-';
    row += std::to_string(tenths / 10);
    row += '.';
    row += static_cast<char>('0' + tenths % 10);
    row += ',';
    const int offset = r.utcOffsetMinutes < 0 ? -r.utcOffsetMinutes : r.utcOffsetMinutes;
    row += r.utcOffsetMinutes < 0 ? '-' : '+';
    AppendPadded(row, offset / 60, 2);
    row += ':';
    AppendPadded(row, offset % 60, 2);
    row += ',';
    row += r.stopped ? '1' : '0';
    row += ',';
    if (r.metsTenths) {
        row += std::to_string(*r.metsTenths / 10);
        row += '.';
        row += static_cast<char>('0' + *r.metsTenths % 10);
    }
    row += ',';
    if (r.kcal)
        row += std::to_string(*r.kcal);
    row += "\r\n";
    return row;
}

namespace {

// `fields` is the caller's, so that reading a whole log reuses it.
bool ParseLogRow(std::string_view line, WorkoutRecord& record, std::vector<std::string>& fields)
{
    // 8 fields: a row written before rows had their effort.
    if (!SplitFields(line, fields) || (fields.size() != 8 && fields.size() != 10))
        return false;
    WorkoutRecord r;
    std::int64_t count = 0, elapsed = 0, stopped = 0;
    if (!ParseDate(Trimmed(fields[0]), r) || !ParseTime(Trimmed(fields[1]), r.startHour, r.startMinute, r.startSecond)
        || !ParseTime(Trimmed(fields[2]), r.lastHour, r.lastMinute, r.lastSecond)
        || !ParseSigned(Trimmed(fields[3]), 0x7FFFFFFF, count) || count < 1
        || !ParseSigned(Trimmed(fields[4]), 0x7FFFFFFF, elapsed) || !ParseTenths(Trimmed(fields[5]), r.averageTenths)
        || !ParseOffset(Trimmed(fields[6]), r.utcOffsetMinutes) || !ParseDigits(Trimmed(fields[7]), 1, 1, stopped)
        || stopped > 1)
        return false;
    if (fields.size() == 10) {
        // An effort that does not read is no effort: the row itself stands.
        std::int64_t metsTenths = 0, kcal = 0;
        const std::string_view mets = Trimmed(fields[8]), calories = Trimmed(fields[9]);
        if (!mets.empty() && ParseTenths(mets, metsTenths) && metsTenths >= 0 && metsTenths <= 0x7FFFFFFF)
            r.metsTenths = static_cast<std::int32_t>(metsTenths);
        if (!calories.empty() && ParseSigned(calories, 0x7FFFFFFF, kcal) && kcal >= 0)
            r.kcal = static_cast<std::int32_t>(kcal);
    }
    r.count = static_cast<std::int32_t>(count);
    r.elapsedSeconds = static_cast<std::int32_t>(elapsed);
    r.stopped = stopped == 1;
    record = r;
    return true;
}

} // namespace

bool ParseLogRow(std::string_view line, WorkoutRecord& record)
{
    std::vector<std::string> fields;
    return ParseLogRow(line, record, fields);
}

namespace {

// "2026-12-14": the date a row of `date` starts with, as LogRow writes it.
std::string DatePrefix(const CivilDate& date)
{
    std::string text;
    AppendPadded(text, date.year, 4);
    text += '-';
    AppendPadded(text, date.month, 2);
    text += '-';
    AppendPadded(text, date.day, 2);
    return text;
}

// Whether `line` starts with a date of LogRow's own form ("YYYY-MM-DD,")
// other than `day`'s.
bool WrittenOnAnotherDay(std::string_view line, std::string_view day)
{
    if (line.size() <= day.size() || line[day.size()] != ',' || line[4] != '-' || line[7] != '-')
        return false;
    for (std::size_t i : { 0, 1, 2, 3, 5, 6, 8, 9 })
        if (line[i] < '0' || line[i] > '9')
            return false;
    return line.substr(0, day.size()) != day;
}

// A day, with its date as LogRow writes it.
struct Day {
    CivilDate date;
    std::string text;
};

// Every row of `content`, or those of `day` alone.
std::vector<WorkoutRecord> ReadRows(std::string_view content, const Day* day)
{
    std::vector<WorkoutRecord> rows;
    if (day == nullptr)
        rows.reserve(content.size() / 48);
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        content.remove_prefix(kByteOrderMark.size());
    WorkoutRecord record;
    std::vector<std::string> fields;
    // A line ends at CRLF, LF or a lone CR: a spreadsheet may have saved the
    // log with either, and a row cut after its CR is followed by the line
    // end the next append writes first.
    // (Two single-character searches: one for a set of two is far slower.)
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        std::string_view line = content.substr(0, lf);
        std::size_t next = lf == std::string_view::npos ? content.size() : lf + 1;
        if (const std::size_t cr = line.find('\r'); cr != std::string_view::npos) {
            if (cr + 1 != line.size())
                next = cr + 1; // a lone CR: the line ends there
            line = line.substr(0, cr);
        }
        content.remove_prefix(next);
        if (day != nullptr && WrittenOnAnotherDay(line, day->text))
            continue;
        if (ParseLogRow(line, record, fields)
            && (day == nullptr || CivilDate { record.year, record.month, record.day } == day->date))
            rows.push_back(record);
    }
    return rows;
}

} // namespace

std::vector<WorkoutRecord> ReadLogRows(std::string_view content)
{
    return ReadRows(content, nullptr);
}

std::vector<WorkoutRecord> ReadLogRowsOn(std::string_view content, const CivilDate& day)
{
    const Day wanted { day, DatePrefix(day) };
    return ReadRows(content, &wanted);
}

std::string LogAppendText(std::uint64_t fileSize, int lastByte, const std::vector<WorkoutRecord>& rows)
{
    std::string text;
    if (fileSize == 0) {
        text += kByteOrderMark;
        text += kLogHeader;
        text += "\r\n";
    } else if (lastByte != '\n') {
        text += "\r\n";
    }
    for (const WorkoutRecord& row : rows)
        text += LogRow(row);
    return text;
}

std::string LogFileText(const std::vector<WorkoutRecord>& rows)
{
    return LogAppendText(0, -1, rows);
}

std::optional<std::string> UpgradedLogText(std::string_view content)
{
    std::string_view body = content;
    std::string upgraded;
    if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        upgraded += kByteOrderMark;
        body.remove_prefix(kByteOrderMark.size());
    }
    if (body.substr(0, kEightFieldLogHeader.size()) != kEightFieldLogHeader)
        return std::nullopt;
    const std::string_view rest = body.substr(kEightFieldLogHeader.size());
    if (!rest.empty() && rest.front() != '\r' && rest.front() != '\n')
        return std::nullopt; // a longer first line: some other header
    upgraded += kLogHeader;
    upgraded += rest;
    return upgraded;
}

} // namespace Trelvo_counter2
