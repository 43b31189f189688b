#include "files/fault_text.h"

namespace Trelvo_counter2 {

std::string FaultReason(const std::string& name, const FileOutcome& outcome)
{
    switch (outcome.fault) {
    case FileFault::None:
        return {};
    case FileFault::NotFound:
        return name + " の保存先のフォルダーがありません";
    case FileFault::AccessDenied:
        return name + " に書き込む権限がありません";
    case FileFault::DiskFull:
        return "ディスクがいっぱいで " + name + " に書き込めません";
    case FileFault::IsFolder:
        return name + " という名前のフォルダーがあります";
    case FileFault::NotRegularFile:
        return name + " が通常のファイルではありません";
    case FileFault::InUse:
        return name + " を開いているプログラムを閉じてください";
    case FileFault::NotResponding:
        return name + " の保存先が応答しません";
    case FileFault::Other:
        break;
    }
    return name + " に書き込めません：エラー " + std::to_string(outcome.systemError);
}

// Why a file could not be read. A missing log is no fault: nothing is kept yet.
std::string ReadFaultReason(const std::string& name, const FileOutcome& outcome)
{
    switch (outcome.fault) {
    case FileFault::AccessDenied:
        return name + " を読む権限がありません";
    case FileFault::IsFolder:
    case FileFault::NotRegularFile:
    case FileFault::InUse:
    case FileFault::NotResponding:
        return FaultReason(name, outcome);
    default:
        break;
    }
    return name + " を読めません：エラー " + std::to_string(outcome.systemError);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace Trelvo_counter2
