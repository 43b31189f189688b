#pragma once

#include <string>
#include <sys/types.h>

namespace Trelvo_counter2 {

// Whether path is a runtime directory only its user can use: an absolute path
// naming a directory owned by uid with mode 0700.
bool IsPrivateRuntimeDirectory(const std::string& path, uid_t uid);

// The user's runtime directory as the environment and the system give it:
// XDG_RUNTIME_DIR (environmentValue, null when unset) when it is private, else
// the user's own runUserBase/UID when that is, else empty and the caller falls
// back. Copies started with an unusable value thus meet the user's other
// copies in the directory the system gives the user.
std::string ChooseRuntimeDirectory(const char* environmentValue, const std::string& runUserBase, uid_t uid);

// The one runtime directory of this process, settled before anything of Qt's
// asks for it: the chosen directory, else Qt's own per-user fallback (made
// 0700 if missing, announced by Qt's one warning). XDG_RUNTIME_DIR is then set
// to it, so Qt's later look-ups find the same place without warning again.
// Empty when there is no usable directory at all.
std::string SettleRuntimeDirectory(const std::string& runUserBase = "/run/user");

} // namespace Trelvo_counter2
