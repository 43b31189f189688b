#pragma once

// A second copy of a test program, started with arguments of its own, for
// the tests in which two processes share one data folder; and a new folder
// of the test's own in the temporary folder. Linux and Windows.
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace Trelvo_counter2::testing {

#ifdef _WIN32
struct Child {
    PROCESS_INFORMATION process {};
};
inline bool Start(const char* self, const std::vector<std::string>& arguments, Child& child)
{
    std::string command = std::string("\"") + self + "\"";
    for (const std::string& argument : arguments)
        command += " \"" + argument + "\"";
    STARTUPINFOA startup { sizeof startup };
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
        &child.process);
}
inline bool Running(Child& child) { return WaitForSingleObject(child.process.hProcess, 0) == WAIT_TIMEOUT; }
inline int Wait(Child& child)
{
    WaitForSingleObject(child.process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(child.process.hProcess, &code);
    CloseHandle(child.process.hProcess);
    CloseHandle(child.process.hThread);
    return static_cast<int>(code);
}
#else
struct Child {
    pid_t pid = -1;
};
inline bool Start(const char* self, const std::vector<std::string>& arguments, Child& child)
{
    std::vector<char*> argv { const_cast<char*>(self) };
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return posix_spawn(&child.pid, self, nullptr, nullptr, argv.data(), environ) == 0;
}
inline bool Running(Child& child)
{
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) == 0)
        return true;
    child.pid = -status - 1; // gone: its status kept
    return false;
}
inline int Wait(Child& child)
{
    int status = 0;
    if (child.pid < 0)
        status = -child.pid - 1;
    else
        waitpid(child.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
#endif

// A new folder of the test's own in the temporary folder, named after `what`.
inline std::string NewFolder(const std::string& what)
{
#ifdef _WIN32
    char temp[MAX_PATH + 1] {};
    GetTempPathA(MAX_PATH + 1, temp);
    static int made = 0;
    std::string folder = std::string(temp) + "trelvo-" + what + "-" + std::to_string(GetCurrentProcessId()) + "-"
        + std::to_string(++made);
    return CreateDirectoryA(folder.c_str(), nullptr) ? folder : std::string();
#else
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/trelvo-" + what + "-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
#endif
}

// The test's folders go once it has passed; a failure leaves them to look at.
inline void RemoveFolders(std::initializer_list<std::string> folders)
{
    for (const std::string& folder : folders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

inline char SeparatorOf(const std::string& folder) { return folder.find('\\') != std::string::npos ? '\\' : '/'; }

} // namespace Trelvo_counter2::testing
