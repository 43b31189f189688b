#pragma once

// Why a file operation failed, in the words the person is told: the part in
// brackets of every message about a file.
#include "files/files.h"

#include <string>

namespace Trelvo_counter2 {

// "workouts.csv を開いているプログラムを閉じてください": why `file` could not be
// written (or made, replaced, removed). `file` is its path, or its name
// alone: the text names the file, and its folder where the folder is what
// stands in the way (a read-only drive).
std::string FaultReason(const std::string& file, const FileOutcome& outcome);

// "workouts.csv を読む権限がありません": why `file` (a path or a name) could not
// be read.
std::string ReadFaultReason(const std::string& file, const FileOutcome& outcome);

// The last part of a path, either separator.
std::string FileNameOf(const std::string& path);

} // namespace Trelvo_counter2
