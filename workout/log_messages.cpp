/*
 * Turns the outcome of a file operation into a Japanese sentence for the person. The failure texts
 * supply the frame, saying what failed, while Reason or ReadReason fills the brackets with the
 * cause. Reason speaks of writing and ReadReason of reading, so a new text must pick the one that
 * fits its operation. Paths are cut to their last part by FileNameOf, except where the person
 * needs the whole path to find a folder or a rescue file.
 */
#include "log_messages.h"

namespace Trelvo_counter2 {

namespace {

std::string Reason(const std::string& name, const LogOutcome& outcome)
{
    switch (outcome.fault) {
    case LogFault::None:
        return {};
    // Worded as a missing folder, which fits writing, where a missing file would be created.
    // DeleteFailureText handles this fault itself.
    case LogFault::NotFound:
        return name + " の保存先のフォルダーがありません";
    case LogFault::AccessDenied:
        return name + " に書き込む権限がありません";
    case LogFault::DiskFull:
        return "ディスクがいっぱいで " + name + " に書き込めません";
    case LogFault::IsFolder:
        return name + " という名前のフォルダーがあります";
    case LogFault::NotRegularFile:
        return name + " が通常のファイルではありません";
    case LogFault::InUse:
        return name + " を開いているプログラムを閉じてください";
    case LogFault::NotResponding:
        return name + " の保存先が応答しません";
    case LogFault::Other:
        break;
    }
    return name + " に書き込めません：エラー " + std::to_string(outcome.systemError);
}

// Why a file could not be read. A missing log is no fault: nothing is kept yet.
std::string ReadReason(const std::string& name, const LogOutcome& outcome)
{
    switch (outcome.fault) {
    case LogFault::AccessDenied:
        return name + " を読む権限がありません";
    // Reason's wording for these four does not mention writing, so it serves for reading too.
    case LogFault::IsFolder:
    case LogFault::NotRegularFile:
    case LogFault::InUse:
    case LogFault::NotResponding:
        return Reason(name, outcome);
    default:
        break;
    }
    return name + " を読めません：エラー " + std::to_string(outcome.systemError);
}

} // namespace

std::string DeleteQuestionText(const WorkoutRecord& r)
{
    // The minute gets two digits and the hour does not: hour 7 and minute 5 give 7時05分.
    std::string minute = std::to_string(r.startMinute);
    if (minute.size() < 2)
        minute.insert(minute.begin(), '0');
    return std::to_string(r.year) + '/' + std::to_string(r.month) + '/' + std::to_string(r.day) + ' '
        + std::to_string(r.startHour) + "時" + minute + "分の運動（" + std::to_string(r.count) + "回）を記録から削除しますか？";
}

std::string DeleteFailureText(const std::string& file, const LogOutcome& outcome)
{
    // For a deletion this fault means the workout is gone from the log, which Reason would word as
    // a missing folder.
    if (outcome.fault == LogFault::NotFound)
        return "削除できませんでした（この運動は " + FileNameOf(file) + " にもうありません）";
    return "削除できませんでした（" + Reason(FileNameOf(file), outcome) + "）";
}

std::string RestoreFailureText(const std::string& file, const LogOutcome& outcome)
{
    return "元に戻せませんでした（" + Reason(FileNameOf(file), outcome) + "）";
}

std::string SettingsSaveFailureText(const std::string& file, const LogOutcome& outcome)
{
    return "設定を保存できませんでした（" + Reason(FileNameOf(file), outcome) + "）";
}

std::string SettingsReadFailureText(const std::string& file, const LogOutcome& outcome)
{
    return "設定を読めませんでした（" + ReadReason(FileNameOf(file), outcome) + "）。既定の設定を使います";
}

std::string IgnoredSettingsText(const std::string& file, const std::vector<SettingKey>& keys)
{
    std::string names;
    for (const SettingKey key : keys) {
        if (!names.empty())
            names += ", ";
        names += KeyName(key);
    }
    return FileNameOf(file) + " の " + names + " は使えない値のため、既定の値を使います";
}

std::string LogReadFailureText(const std::string& file, const LogOutcome& outcome)
{
    return "記録を読めませんでした（" + ReadReason(FileNameOf(file), outcome) + "）";
}

std::string ExportUnreadableText(const std::string& file, const LogOutcome& outcome)
{
    return "記録を読めないため、CSVに保存できません（" + ReadReason(FileNameOf(file), outcome) + "）";
}

std::string FileNameOf(const std::string& path)
{
    // A path ending in a separator gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LogFailureText(const std::string& file, const LogOutcome& outcome)
{
    return "記録を保存できませんでした（" + Reason(FileNameOf(file), outcome) + "）";
}

std::string ExportFailureText(const std::string& file, const LogOutcome& outcome)
{
    return "CSVに保存できませんでした（" + Reason(FileNameOf(file), outcome) + "）";
}

std::string LogFailureText(const LogEvent& event, const std::string& journal)
{
    // The paths are compared as text, so `journal` must be spelled as the event spells it.
    const std::string lead = event.file == journal ? "途中の記録を保存できませんでした（" : "記録を保存できませんでした（";
    // For a folder event the full path is shown and event.outcome is left out.
    if (event.folder)
        return lead + "保存先のフォルダーを使えません：" + event.file + "）";
    return lead + Reason(FileNameOf(event.file), event.outcome) + "）";
}

std::string LogExitText(const std::string& logFile, const LogExit& exit)
{
    if (exit.allSaved)
        return {};
    std::string text = LogFailureText(logFile, exit.outcome);
    // The order matters: rows kept for the next start are reported so even when a rescue file is
    // named too, and the last text is for rows that are in neither place.
    if (exit.keptForNextStart)
        return text + "。記録は消えていません。次に起動したときにもう一度保存します";
    if (!exit.rescueFile.empty())
        return text + "。保存できなかった記録は次のファイルにあります：" + exit.rescueFile;
    return text + "。保存できなかった記録はほかのファイルにも書き出せませんでした";
}

} // namespace Trelvo_counter2
