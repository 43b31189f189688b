#include "files/fault_text.h"

namespace Trelvo_counter2 {

namespace {

// The folder part of a path, either separator; "" for a name alone.
std::string FolderPartOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

// A read-only drive is no matter of the file's rights: the person is told
// which folder it is, as that is where the settings or the log must move.
std::string ReadOnlyVolumeReason(const std::string& file)
{
    const std::string folder = FolderPartOf(file);
    const std::string name = FileNameOf(file);
    if (folder.empty())
        return name + " の保存先が読み取り専用のドライブにあります";
    return name + " の保存先「" + folder + "」が読み取り専用のドライブにあります";
}

} // namespace

std::string FaultReason(const std::string& file, const FileOutcome& outcome)
{
    const std::string name = FileNameOf(file);
    switch (outcome.fault) {
    case FileFault::None:
        return {};
    case FileFault::NotFound:
        return name + " の保存先のフォルダーがありません";
    case FileFault::AccessDenied:
        return name + " に書き込む権限がありません";
    case FileFault::ReadOnlyVolume:
        return ReadOnlyVolumeReason(file);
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
std::string ReadFaultReason(const std::string& file, const FileOutcome& outcome)
{
    switch (outcome.fault) {
    case FileFault::AccessDenied:
        return FileNameOf(file) + " を読む権限がありません";
    case FileFault::IsFolder:
    case FileFault::NotRegularFile:
    case FileFault::InUse:
    case FileFault::NotResponding:
        return FaultReason(file, outcome);
    default:
        break;
    }
    return FileNameOf(file) + " を読めません：エラー " + std::to_string(outcome.systemError);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace Trelvo_counter2
