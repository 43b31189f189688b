/*
 * Builds the Japanese texts from a record, or from a file path and a FileOutcome; no state is kept
 * between calls. FaultReason or ReadFaultReason words the reason in the brackets. LogExitText
 * starts from the two-argument LogFailureText and adds where the unsaved rows are.
 */
#include "log/log_messages.h"

#include "files/fault_text.h"

namespace Trelvo_counter2 {


std::string DeleteQuestionText(const WorkoutRecord& r)
{
    // Padded to two digits, so minute 5 reads 05分; month, day and hour stay unpadded.
    std::string minute = std::to_string(r.startMinute);
    if (minute.size() < 2)
        minute.insert(minute.begin(), '0');
    return std::to_string(r.year) + '/' + std::to_string(r.month) + '/' + std::to_string(r.day) + ' '
        + std::to_string(r.startHour) + "時" + minute + "分の運動（" + std::to_string(r.count) + "回）を記録から削除しますか？";
}

std::string DeleteFailureText(const std::string& file, const FileOutcome& outcome)
{
    // NotFound here stands for a row no longer in the log, so it gets its own words instead of
    // FaultReason's.
    if (outcome.fault == FileFault::NotFound)
        return "削除できませんでした（この運動は " + FileNameOf(file) + " にもうありません）";
    return "削除できませんでした（" + FaultReason(file, outcome) + "）";
}

std::string RestoreFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "元に戻せませんでした（" + FaultReason(file, outcome) + "）";
}

std::string LogReadFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "記録を読めませんでした（" + ReadFaultReason(file, outcome) + "）";
}

std::string ExportUnreadableText(const std::string& file, const FileOutcome& outcome)
{
    return "記録を読めないため、CSVに保存できません（" + ReadFaultReason(file, outcome) + "）";
}

std::string LogFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "記録を保存できませんでした（" + FaultReason(file, outcome) + "）";
}

std::string ExportFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "CSVに保存できませんでした（" + FaultReason(file, outcome) + "）";
}

std::string LogFailureText(const LogEvent& event, const std::string& journal)
{
    const std::string lead = event.file == journal ? "途中の記録を保存できませんでした（" : "記録を保存できませんでした（";
    // LogWorker::Fail puts the folder's path in event.file for such a fault, so the lead is the
    // log's, not the journal's.
    if (event.folder)
        return lead + "保存先のフォルダーを使えません：" + event.file + "）";
    return lead + FaultReason(event.file, event.outcome) + "）";
}

std::string LogExitText(const std::string& logFile, const LogExit& exit)
{
    if (exit.allSaved)
        return {};
    std::string text = LogFailureText(logFile, exit.outcome);
    // Checked before rescueFile: rows kept for the next start need no other file named.
    if (exit.keptForNextStart)
        return text + "。記録は消えていません。次に起動したときにもう一度保存します";
    if (!exit.rescueFile.empty())
        return text + "。保存できなかった記録は次のファイルにあります：" + exit.rescueFile;
    return text + "。保存できなかった記録はほかのファイルにも書き出せませんでした";
}

} // namespace Trelvo_counter2
