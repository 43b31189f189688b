#pragma once

// Why a file operation failed, in the words the person is told: the part in
// brackets of every message about a file.
#include "files/files.h"

#include <string>

namespace Trelvo_counter2 {

// "workouts.csv を開いているプログラムを閉じてください": why `name` could not be
// written (or made, replaced, removed).
std::string FaultReason(const std::string& name, const FileOutcome& outcome);

// "workouts.csv を読む権限がありません": why `name` could not be read.
std::string ReadFaultReason(const std::string& name, const FileOutcome& outcome);

// The last part of a path, either separator.
std::string FileNameOf(const std::string& path);

} // namespace Trelvo_counter2
