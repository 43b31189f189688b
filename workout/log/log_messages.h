#pragma once

// What the person is told when the log cannot be written, exported or read:
// Japanese texts naming the file and the reason.
#include "files/fault_text.h"
#include "files/files.h"
#include "log/log_event.h"
#include "log/workout_log.h"
#include "log/workout_record.h"

#include <string>

namespace Trelvo_counter2 {

// "記録を保存できませんでした（workouts.csv を開いているプログラムを閉じてください）":
// what failed, naming the file and the reason.
std::string LogFailureText(const std::string& file, const FileOutcome& outcome);

// "CSVに保存できませんでした（…）": an export of the log that failed.
std::string ExportFailureText(const std::string& file, const FileOutcome& outcome);

// "記録を読めませんでした（workouts.csv が通常のファイルではありません）": the
// record window could not read the log.
std::string LogReadFailureText(const std::string& file, const FileOutcome& outcome);

// "記録を読めないため、CSVに保存できません（…）": no copy of a log that could not be read.
std::string ExportUnreadableText(const std::string& file, const FileOutcome& outcome);

// What a failure of the log's work beside the window tells: of the log, of the running
// workout's journal ("途中の記録"), or of the folder they live in.
std::string LogFailureText(const LogEvent& event, const std::string& journal);

// What the person is told at exit when rows could not go to the log: the
// reason and the file that holds them instead.
std::string LogExitText(const std::string& logFile, const LogExit& exit);

// "削除できませんでした（workouts.csv を開いているプログラムを閉じてください）":
// a workout the record window could not delete; nothing was changed.
std::string DeleteFailureText(const std::string& file, const FileOutcome& outcome);

// "元に戻せませんでした（…）": a deleted workout that could not be put back;
// it stays in workouts-deleted.csv.
std::string RestoreFailureText(const std::string& file, const FileOutcome& outcome);

// 「2026/12/14 7時00分の運動（25回）を記録から削除しますか？」: the question
// before a workout is deleted from the record.
std::string DeleteQuestionText(const WorkoutRecord& record);

} // namespace Trelvo_counter2
