#include "workout_log.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Trelvo_counter2 {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct PendingRow {
    WorkoutRecord record;
    bool checkLogFirst = false; // from the journal: it may be in the log already
};

bool Contains(const std::vector<WorkoutRecord>& rows, const WorkoutRecord& row)
{
    for (const WorkoutRecord& each : rows)
        if (SameWorkout(each, row))
            return true;
    return false;
}

// "workouts-unsaved-20261214-072427.csv": named after the first row's start.
std::string RescueName(const WorkoutRecord& first, int attempt)
{
    std::string stamp = LogRow(first).substr(0, 19); // "2026-12-14,07:24:27"
    std::string name = "workouts-unsaved-";
    for (char c : stamp)
        if (c >= '0' && c <= '9')
            name += c;
        else if (c == ',')
            name += '-';
    if (attempt > 0) {
        name += '-';
        name += std::to_string(attempt + 1);
    }
    return name + ".csv";
}

} // namespace

struct WorkoutLog::Shared {
    Shared(LogFiles& files, LogLocation location)
        : files(files)
        , location(std::move(location))
    {
    }

    LogFiles& files;
    const LogLocation location;

    std::mutex mutex;
    std::condition_variable wake;   // work for the thread
    std::condition_variable settled; // the thread has nothing to do

    std::vector<PendingRow> pending;
    std::optional<WorkoutRecord> running;
    bool recoverWanted = true; // before anything else the journal is written over
    bool appendWanted = false;
    bool journalWanted = false;
    bool journalUsable = true; // false when a journal is there that could not be read
    bool journalFailing = false;
    bool journalSaved = false; // the last journal write succeeded
    bool quit = false;
    bool started = false;
    bool exited = false;

    bool busy = false;
    SteadyClock::time_point busySince;
    std::string busyFile;
    bool busyTold = false;

    LogOutcome lastAppendFailure;
    std::vector<LogEvent> events;

    bool HasWork() const { return recoverWanted || (appendWanted && !pending.empty()) || journalWanted; }

    // Runs one file operation with the lock released, marked as under way.
    template <typename Operation>
    LogOutcome Unlocked(std::unique_lock<std::mutex>& lock, const std::string& file, Operation operation)
    {
        busy = true;
        busySince = SteadyClock::now();
        busyFile = file;
        busyTold = false;
        lock.unlock();
        const LogOutcome outcome = operation();
        lock.lock();
        busy = false;
        return outcome;
    }

    void Fail(const std::string& file, const LogOutcome& outcome, bool folder = false)
    {
        LogEvent event;
        event.kind = LogEvent::Kind::Failed;
        event.file = folder ? location.folder : file;
        event.folder = folder;
        event.outcome = outcome;
        events.push_back(std::move(event));
    }

    void Recover(std::unique_lock<std::mutex>& lock)
    {
        recoverWanted = false;
        std::string content;
        const LogOutcome read = Unlocked(lock, location.journal, [&] {
            // A journal write cut short leaves its new file: never the journal.
            files.Remove(location.journal + ".new");
            return files.Read(location.journal, content);
        });
        if (read.fault == LogFault::NotFound) {
            journalUsable = true;
            journalWanted = journalWanted || journalFailing; // to say it works again
            return;
        }
        if (!read.Ok()) {
            // Never write over what could not be read; read it again at the
            // next stop.
            journalUsable = false;
            journalFailing = true;
            Fail(location.journal, read);
            return;
        }
        journalUsable = true;
        std::vector<PendingRow> recovered;
        for (const WorkoutRecord& row : ReadLogRows(content))
            recovered.push_back({ row, true });
        pending.insert(pending.begin(), recovered.begin(), recovered.end());
        appendWanted = true;
        journalWanted = true;
    }

    void Append(std::unique_lock<std::mutex>& lock)
    {
        appendWanted = false;
        const std::vector<PendingRow> snapshot = pending;
        bool checkLog = false;
        for (const PendingRow& row : snapshot)
            checkLog = checkLog || row.checkLogFirst;

        std::vector<WorkoutRecord> toWrite;
        bool folderFailed = false;
        const LogOutcome outcome = Unlocked(lock, location.logFile, [&]() -> LogOutcome {
            const LogOutcome folder = files.MakeFolder(location.folder);
            folderFailed = !folder.Ok();
            if (!folder.Ok())
                return folder;
            std::vector<WorkoutRecord> inLog;
            if (checkLog) {
                std::string content;
                const LogOutcome read = files.Read(location.logFile, content);
                if (!read.Ok() && read.fault != LogFault::NotFound)
                    return read;
                inLog = ReadLogRows(content);
            }
            for (const PendingRow& row : snapshot)
                if (!row.checkLogFirst || !Contains(inLog, row.record))
                    toWrite.push_back(row.record);
            if (toWrite.empty())
                return {};
            return files.AppendDurably(location.logFile, [&](std::uint64_t size, int lastByte) {
                return LogAppendText(size, lastByte, toWrite);
            });
        });
        if (!outcome.Ok()) {
            lastAppendFailure = outcome;
            Fail(location.logFile, outcome, folderFailed);
            return;
        }
        LogEvent saved;
        saved.file = location.logFile;
        for (const PendingRow& row : snapshot) {
            saved.rows.push_back(row.record);
            for (auto it = pending.begin(); it != pending.end(); ++it) {
                if (SameWorkout(it->record, row.record)) {
                    pending.erase(it);
                    break;
                }
            }
        }
        events.push_back(std::move(saved));
        journalWanted = true;
    }

    void WriteJournal(std::unique_lock<std::mutex>& lock)
    {
        journalWanted = false;
        journalSaved = false;
        if (!journalUsable)
            return;
        std::vector<WorkoutRecord> rows;
        for (const PendingRow& row : pending)
            rows.push_back(row.record);
        if (running)
            rows.push_back(*running);
        bool folderFailed = false;
        const LogOutcome outcome = Unlocked(lock, location.journal, [&]() -> LogOutcome {
            if (rows.empty()) {
                const LogOutcome removed = files.Remove(location.journal);
                return removed.fault == LogFault::NotFound ? LogOutcome {} : removed;
            }
            const LogOutcome folder = files.MakeFolder(location.folder);
            folderFailed = !folder.Ok();
            if (!folder.Ok())
                return folder;
            return files.ReplaceDurably(location.journal, LogFileText(rows), LogFiles::Readers::UserAlone);
        });
        journalSaved = outcome.Ok();
        if (!outcome.Ok()) {
            journalFailing = true;
            Fail(location.journal, outcome, folderFailed);
        } else if (journalFailing) {
            journalFailing = false;
            LogEvent saved;
            saved.file = location.journal;
            events.push_back(std::move(saved));
        }
    }

    void Work()
    {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return quit || HasWork(); });
            if (quit) {
                exited = true;
                settled.notify_all();
                return;
            }
            if (recoverWanted)
                Recover(lock);
            else if (appendWanted && !pending.empty())
                Append(lock);
            else if (journalWanted)
                WriteJournal(lock);
            else
                appendWanted = false;
            if (!HasWork())
                settled.notify_all();
        }
    }
};

namespace {

struct Rescue {
    LogOutcome outcome { LogFault::NotResponding, 0 };
    std::string path;
};

// Writes `content` to a new file in `folder` under the first free name of
// `paths`, on a thread of its own, waiting at most `patience`: a folder that
// does not answer is left to its thread.
Rescue RescueWithin(std::chrono::milliseconds patience, LogFiles& files, const std::string& folder,
    const std::vector<std::string>& paths, const std::string& content)
{
    struct Result {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Rescue> rescue;
    };
    auto result = std::make_shared<Result>();
    std::thread worker([result, &files, folder, paths, content] {
        Rescue rescue;
        rescue.outcome = files.MakeFolder(folder);
        if (rescue.outcome.Ok()) {
            for (const std::string& path : paths) {
                rescue.outcome = files.CreateNew(path, content);
                if (rescue.outcome.Ok()) {
                    rescue.path = path;
                    break;
                }
            }
        }
        std::lock_guard lock(result->mutex);
        result->rescue = rescue;
        result->done.notify_all();
    });
    std::unique_lock lock(result->mutex);
    if (result->done.wait_for(lock, patience, [&] { return result->rescue.has_value(); })) {
        lock.unlock();
        worker.join();
        return *result->rescue;
    }
    worker.detach();
    return {};
}

} // namespace

WorkoutLog::WorkoutLog(LogFiles& files, LogLocation location)
    : files_(files)
    , location_(location)
    , shared_(std::make_shared<Shared>(files, std::move(location)))
{
}

WorkoutLog::~WorkoutLog()
{
    std::unique_lock lock(shared_->mutex);
    shared_->quit = true;
    shared_->wake.notify_all();
    // The thread ends at once unless a file call is under way; one that does
    // not come back in time is left to end with the process.
    if (shared_->started)
        shared_->settled.wait_for(lock, kPatience, [&] { return shared_->exited; });
}

void WorkoutLog::StartWorker()
{
    // Started at the first use, never before the window's first frame. It
    // holds the shared state, so a call that never returns (a hung network
    // folder) outlives the log safely; the thread ends at quit.
    if (shared_->started)
        return;
    shared_->started = true;
    std::thread([shared = shared_] { shared->Work(); }).detach();
}

void WorkoutLog::Begin()
{
    std::lock_guard lock(shared_->mutex);
    StartWorker();
    shared_->wake.notify_all();
}

void WorkoutLog::Counted(const WorkoutRecord& running)
{
    std::lock_guard lock(shared_->mutex);
    shared_->running = running;
    shared_->running->stopped = false;
    shared_->journalWanted = true;
    StartWorker();
    shared_->wake.notify_all();
}

void WorkoutLog::Stopped(const WorkoutRecord& record)
{
    std::lock_guard lock(shared_->mutex);
    shared_->running.reset();
    shared_->pending.push_back({ record, false });
    shared_->pending.back().record.stopped = true;
    shared_->appendWanted = true;
    shared_->recoverWanted = shared_->recoverWanted || !shared_->journalUsable;
    shared_->journalWanted = true;
    StartWorker();
    shared_->wake.notify_all();
}

std::vector<LogEvent> WorkoutLog::TakeEvents(std::chrono::steady_clock::time_point now)
{
    std::lock_guard lock(shared_->mutex);
    if (shared_->busy && !shared_->busyTold && now - shared_->busySince >= kPatience) {
        shared_->busyTold = true;
        shared_->Fail(shared_->busyFile, { LogFault::NotResponding, 0 });
    }
    std::vector<LogEvent> events;
    events.swap(shared_->events);
    return events;
}

std::size_t WorkoutLog::UnsavedRows() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->pending.size();
}

bool WorkoutLog::Settle(std::chrono::milliseconds patience)
{
    std::unique_lock lock(shared_->mutex);
    if (shared_->HasWork())
        StartWorker();
    shared_->wake.notify_all();
    return shared_->settled.wait_for(lock, patience, [&] { return !shared_->HasWork() && !shared_->busy; });
}

LogExit WorkoutLog::Finish(std::chrono::milliseconds patience)
{
    std::unique_lock lock(shared_->mutex);
    if (!shared_->pending.empty())
        shared_->appendWanted = true;
    if (!shared_->HasWork() && !shared_->busy)
        return {};
    StartWorker();
    shared_->wake.notify_all();
    shared_->settled.wait_for(lock, patience, [&] { return !shared_->HasWork() && !shared_->busy; });

    LogExit exit;
    std::vector<WorkoutRecord> rows;
    for (const PendingRow& row : shared_->pending)
        rows.push_back(row.record);
    if (shared_->running)
        rows.push_back(*shared_->running);
    exit.outcome = shared_->busy ? LogOutcome { LogFault::NotResponding, 0 } : shared_->lastAppendFailure;
    const bool inJournal = !shared_->busy && !shared_->journalWanted && shared_->journalSaved && shared_->journalUsable;
    lock.unlock();
    if (rows.empty())
        return exit;

    exit.allSaved = false;
    if (inJournal) {
        exit.keptForNextStart = true;
        return exit;
    }
    const std::string content = LogFileText(rows);
    std::vector<std::string> besideLog, inTemp;
    for (int attempt = 0; attempt < 3; ++attempt) {
        besideLog.push_back(location_.InFolder(RescueName(rows.front(), attempt)));
        inTemp.push_back(location_.InTemp(RescueName(rows.front(), attempt)));
    }
    Rescue rescue = RescueWithin(patience, files_, location_.folder, besideLog, content);
    if (!rescue.outcome.Ok())
        rescue = RescueWithin(patience, files_, location_.tempFolder, inTemp, content);
    exit.rescueFile = rescue.path;
    return exit;
}

} // namespace Trelvo_counter2
