#pragma once

// The log's files in memory, for the core's tests: faults on demand, a call
// that hangs until it is let go, and what each file holds.
#include "files/files.h"
#include "log/log_location.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace Trelvo_counter2::testing {

class MemoryFiles final : public FileSystem {
public:
    // Every later call on `path` (or on any path, for "") fails so.
    void FailOn(const std::string& path, FileFault fault)
    {
        std::lock_guard lock(mutex_);
        faults_[path] = fault;
    }
    // Reading `path` fails so, while the file is seen as there (a link, a
    // file another program holds).
    void FailReadOn(const std::string& path, FileFault fault)
    {
        std::lock_guard lock(mutex_);
        readFaults_[path] = fault;
    }
    // Replacing `path` (or any file, for "": a full disk has no room for
    // the new one) fails so (a disk that fills, a write cut short), while
    // reading it works.
    void FailReplaceOn(const std::string& path, FileFault fault)
    {
        std::lock_guard lock(mutex_);
        replaceFaults_[path] = fault;
    }
    // Appending to `path` fails so (a read-only log, one another program
    // holds), while reading it works. OnWriting fails as a full disk does:
    // the file is opened first, and made when missing, so a new one is left
    // there empty.
    enum class AppendFails { OnOpening, OnWriting };
    void FailAppendOn(const std::string& path, FileFault fault, AppendFails when = AppendFails::OnOpening)
    {
        std::lock_guard lock(mutex_);
        appendFaults_[path] = { fault, when };
    }
    void Heal()
    {
        std::lock_guard lock(mutex_);
        faults_.clear();
        readFaults_.clear();
        replaceFaults_.clear();
        appendFaults_.clear();
    }
    // Calls on `path` (only its removal, with Call::Remove) block from now
    // until Release().
    enum class Call { Any, Remove };
    void HangOn(const std::string& path, Call only = Call::Any)
    {
        std::lock_guard lock(mutex_);
        hangPath_ = path;
        hangCall_ = only;
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        hangPath_.reset();
        released_.notify_all();
    }
    // How many calls are hanging now.
    int Hanging() const
    {
        std::lock_guard lock(mutex_);
        return hanging_;
    }
    // Waits at most `patience` until `calls` calls hang; false when they
    // never did.
    bool WaitForHanging(int calls, std::chrono::milliseconds patience) const
    {
        std::unique_lock lock(mutex_);
        return hangChanged_.wait_for(lock, patience, [&] { return hanging_ >= calls; });
    }

    std::string Content(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        const auto it = files_.find(path);
        return it == files_.end() ? std::string() : it->second;
    }
    bool Exists(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        return files_.count(path) != 0;
    }
    void Put(const std::string& path, const std::string& content)
    {
        std::lock_guard lock(mutex_);
        files_[path] = content;
        ++writes_[path];
    }
    // How often `path` was read whole, and how often its stamp was asked.
    int Reads(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        const auto it = reads_.find(path);
        return it == reads_.end() ? 0 : it->second;
    }
    int Stamps(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        const auto it = stamps_.find(path);
        return it == stamps_.end() ? 0 : it->second;
    }
    int Appends() const
    {
        std::lock_guard lock(mutex_);
        return appends_;
    }
    // How often `path` was replaced whole.
    int Replaces(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        const auto it = replaces_.find(path);
        return it == replaces_.end() ? 0 : it->second;
    }

    FileOutcome MakeFolder(const std::string& folder) override
    {
        std::unique_lock lock(mutex_);
        return Enter(lock, folder);
    }

    FileOutcome AppendDurably(const std::string& path,
        const std::function<std::string(std::uint64_t, int)>& text) override
    {
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        if (const auto it = appendFaults_.find(path); it != appendFaults_.end()) {
            if (it->second.when == AppendFails::OnWriting) {
                std::string& file = files_[path];
                text(file.size(), file.empty() ? -1 : static_cast<unsigned char>(file.back()));
            }
            return { it->second.fault, 1 };
        }
        ++appends_;
        ++writes_[path];
        std::string& file = files_[path];
        file += text(file.size(), file.empty() ? -1 : static_cast<unsigned char>(file.back()));
        return {};
    }

    // One lock per path within the process, as the system's are between
    // processes.
    FileOutcome Lock(const std::string& path, std::chrono::milliseconds patience,
        std::unique_ptr<HeldLock>& held) override
    {
        held.reset();
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        if (!lockReleased_.wait_for(lock, patience, [&] { return locked_.count(path) == 0; }))
            return { FileFault::NotResponding, 0 };
        locked_.insert(path);
        files_.try_emplace(path);
        held = std::make_unique<MemoryLock>(*this, path);
        return {};
    }
    bool Locked(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        return locked_.count(path) != 0;
    }

    FileOutcome ReplaceDurably(const std::string& path, const std::string& content, Readers) override
    {
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        for (const std::string& key : { path, std::string() })
            if (const auto it = replaceFaults_.find(key); it != replaceFaults_.end())
                return { it->second, 1 };
        files_[path] = content;
        ++replaces_[path];
        ++writes_[path];
        return {};
    }

    FileOutcome TruncateDurably(const std::string& path, std::uint64_t size) override
    {
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        const auto it = files_.find(path);
        if (it == files_.end())
            return { FileFault::NotFound, 2 };
        if (size > it->second.size())
            return { FileFault::Other, 22 };
        it->second.resize(size);
        ++writes_[path];
        return {};
    }

    FileOutcome Read(const std::string& path, std::string& content) override
    {
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        if (const auto fault = readFaults_.find(path); fault != readFaults_.end())
            return { fault->second, 1 };
        ++reads_[path];
        const auto it = files_.find(path);
        if (it == files_.end())
            return { FileFault::NotFound, 2 };
        content = it->second;
        return {};
    }

    FileOutcome Remove(const std::string& path) override
    {
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path, Call::Remove); !fault.Ok())
            return fault;
        return files_.erase(path) != 0 ? FileOutcome {} : FileOutcome { FileFault::NotFound, 2 };
    }

    FileOutcome SizeOf(const std::string& path, std::uint64_t& size) override
    {
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        const auto it = files_.find(path);
        if (it == files_.end())
            return { FileFault::NotFound, 2 };
        size = it->second.size();
        return {};
    }

    // The count of writes stands in for the time of the last one: every
    // write changes the stamp, as a clock fine enough would.
    FileOutcome StampOf(const std::string& path, FileStamp& stamp) override
    {
        std::unique_lock lock(mutex_);
        ++stamps_[path];
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        const auto it = files_.find(path);
        if (it == files_.end())
            return { FileFault::NotFound, 2 };
        stamp = { it->second.size(), writes_[path] };
        return {};
    }

    // Asks about both paths, as the system does, so either may hang.
    bool SameFile(const std::string& a, const std::string& b) override
    {
        std::unique_lock lock(mutex_);
        if (!Enter(lock, a).Ok() || !Enter(lock, b).Ok())
            return false;
        return a == b && files_.count(a) != 0;
    }

    FileOutcome CreateNew(const std::string& path, const std::string& content) override
    {
        std::unique_lock lock(mutex_);
        if (const FileOutcome fault = Enter(lock, path); !fault.Ok())
            return fault;
        if (files_.count(path) != 0)
            return { FileFault::Other, 17 };
        files_[path] = content;
        ++writes_[path];
        return {};
    }

private:
    // Waits while `path` hangs, then answers with its fault, if any.
    FileOutcome Enter(std::unique_lock<std::mutex>& lock, const std::string& path, Call call = Call::Any)
    {
        const auto free = [&] { return !hangPath_ || *hangPath_ != path || (hangCall_ != Call::Any && hangCall_ != call); };
        if (!free()) {
            ++hanging_;
            hangChanged_.notify_all();
            released_.wait(lock, free);
            --hanging_;
        }
        for (const std::string& key : { path, std::string() }) {
            const auto it = faults_.find(key);
            if (it != faults_.end())
                return { it->second, 1 };
        }
        return {};
    }

    class MemoryLock final : public HeldLock {
    public:
        MemoryLock(MemoryFiles& files, std::string path)
            : files_(files)
            , path_(std::move(path))
        {
        }
        ~MemoryLock() override
        {
            std::lock_guard lock(files_.mutex_);
            files_.locked_.erase(path_);
            files_.lockReleased_.notify_all();
        }

    private:
        MemoryFiles& files_;
        std::string path_;
    };

    mutable std::mutex mutex_;
    std::condition_variable lockReleased_;
    std::set<std::string> locked_;
    std::condition_variable released_;
    mutable std::condition_variable hangChanged_;
    int hanging_ = 0;
    std::map<std::string, std::string> files_;
    std::map<std::string, FileFault> faults_;
    std::map<std::string, FileFault> readFaults_;
    std::map<std::string, FileFault> replaceFaults_;
    struct AppendFault {
        FileFault fault;
        AppendFails when;
    };
    std::map<std::string, AppendFault> appendFaults_;
    std::optional<std::string> hangPath_;
    Call hangCall_ = Call::Any;
    int appends_ = 0;
    std::map<std::string, int> replaces_;
    std::map<std::string, std::int64_t> writes_;
    std::map<std::string, int> reads_;
    std::map<std::string, int> stamps_;
};

// A hang the test means to let go itself, let go after `patience` should it
// not (a call made on the test's own thread, which then hangs the test):
// Expired() says that it had to be, which no test that passes lets happen.
class HangLimit {
public:
    HangLimit(MemoryFiles& files, std::chrono::milliseconds patience)
        : watch_([this, &files, patience] {
            std::unique_lock lock(mutex_);
            if (!ended_.wait_for(lock, patience, [&] { return done_; })) {
                expired_ = true;
                lock.unlock();
                files.Release();
            }
        })
    {
    }
    ~HangLimit()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        watch_.join();
    }
    HangLimit(const HangLimit&) = delete;
    HangLimit& operator=(const HangLimit&) = delete;

    bool Expired() const
    {
        std::lock_guard lock(mutex_);
        return expired_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool expired_ = false;
    std::thread watch_; // last: it starts once the rest is there
};

inline LogLocation MemoryLocation()
{
    return LogLocationIn("/data/trelvo-counter", "/tmp");
}

} // namespace Trelvo_counter2::testing
