// Lines are split as ReadLogRows splits them: at LF, CRLF or a lone CR.
#include "log/log_edit.h"

#include <vector>

namespace Trelvo_counter2 {

namespace {

// The log's lines, each with its own line end; the mark stays with the first.
std::vector<std::string_view> Lines(std::string_view content)
{
    // The pieces are views into content that adjoin without gaps, so callers can turn a piece's
    // data() into an offset. A, CRLF, B, CR, C gives three: A with CRLF, B with CR, and C alone.
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < content.size()) {
        std::size_t end = content.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            end = content.size();
        } else if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') {
            end += 2;
        } else {
            end += 1;
        }
        lines.push_back(content.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

bool EndsLine(std::string_view text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

// Takes out the first line that parses to a row equal to the record and keeps the other bytes as
// they are; lines that do not parse are passed over.
std::optional<LogWithoutRow> WithoutRow(std::string_view content, const WorkoutRecord& record)
{
    const std::vector<std::string_view> lines = Lines(content);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = WithoutLineEnd(lines[i]);
        if (i == 0 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
        WorkoutRecord row;
        if (!ParseLogRow(text, row) || !(row == record))
            continue;
        LogWithoutRow result;
        std::string_view line = lines[i];
        if (i == 0 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line.remove_prefix(kByteOrderMark.size()); // the mark stays the file's
        result.removed.line = std::string(line);
        // Kept with its line end, and with the mark when it is the first line, because WithRowBack
        // compares whole pieces from Lines.
        if (i > 0)
            result.removed.lineBefore = std::string(lines[i - 1]);
        // The view still points into content after the mark was cut off, so the difference is its
        // offset: the mark's size for a first line behind one.
        const std::size_t begin = static_cast<std::size_t>(line.data() - content.data());
        result.content = std::string(content.substr(0, begin));
        result.content += content.substr(begin + line.size());
        return result;
    }
    return std::nullopt;
}

std::string WithRowBack(std::string_view content, const RemovedRow& removed)
{
    std::string line = removed.line;
    // A row that was last without a line end gets one, so that what follows does not run into it.
    if (!EndsLine(line))
        line += "\r\n";
    // The end of the log is the fallback when the line before is no longer there. With H, A, C in
    // the log and A as lineBefore, the row lands between A and C.
    std::size_t at = content.size();
    if (removed.lineBefore.empty()) {
        // An empty lineBefore means the row was the first line, so it goes back to the front,
        // behind the mark.
        at = content.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    } else {
        for (const std::string_view candidate : Lines(content)) {
            if (candidate == removed.lineBefore) {
                at = static_cast<std::size_t>(candidate.data() - content.data()) + candidate.size();
                break;
            }
        }
    }
    std::string result(content.substr(0, at));
    if (at > 0 && result != kByteOrderMark && !EndsLine(result))
        result += "\r\n"; // after a torn line or a last line without its end
    result += line;
    result += content.substr(at);
    return result;
}

std::string DeletedAppendText(std::uint64_t fileSize, int lastByte, const RemovedRow& removed)
{
    std::string text = LogAppendText(fileSize, lastByte, {});
    text += WithoutLineEnd(removed.line);
    text += "\r\n"; // the log's own line end, whatever a spreadsheet left on the row
    return text;
}

// Searches from the end, so of several copies the latest goes. Line ends are ignored in the
// comparison because DeletedAppendText may have replaced the row's own with CRLF.
std::optional<std::string> WithoutLastCopy(std::string_view content, const RemovedRow& removed)
{
    const std::string_view wanted = WithoutLineEnd(removed.line);
    const std::vector<std::string_view> lines = Lines(content);
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (WithoutLineEnd(lines[i]) != wanted)
            continue;
        const std::size_t begin = static_cast<std::size_t>(lines[i].data() - content.data());
        return std::string(content.substr(0, begin)) + std::string(content.substr(begin + lines[i].size()));
    }
    return std::nullopt;
}

} // namespace Trelvo_counter2
