// The workout log's machinery: the jobs its thread does (recovering what an
// earlier run left in the journal, reading the log once it begins and giving
// an old log the current header, appending rows to the log, writing the
// journal again), the state they share with the window's thread, and what
// happens to unsaved rows at exit. What the log promises is in workout_log.h.
#include "workout_log.h"

#include <condition_variable>
#include <future>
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

// The jobs the log's thread has been asked to do, done in this order.
enum class Job : unsigned {
    Recover = 1, // read the journal an earlier run left, and take its rows
    Look = 8,    // read the log: tell the rows of the day asked for, and give an old log the current header
    Append = 2,  // append the unsaved rows to the log
    Journal = 4, // write the journal again: the unsaved rows and the running workout
};

class Jobs {
public:
    explicit Jobs(Job first) { Add(first); }
    bool Has(Job job) const { return (bits_ & static_cast<unsigned>(job)) != 0; }
    void Add(Job job) { bits_ |= static_cast<unsigned>(job); }
    void Drop(Job job) { bits_ &= ~static_cast<unsigned>(job); }

private:
    unsigned bits_ = 0;
};

// What this run knows of the journal.
enum class JournalState {
    Unwritten,  // not written yet: what it holds is an earlier run's, or nothing
    Saved,      // the last write succeeded: it holds every unsaved row
    Failing,    // the last write failed, or it could not be read before; the next success is told
    Unreadable, // one is there that could not be read: never written over, read again at the next stop
};

// The log's thread: not there until the first use; told to quit at the end.
enum class WorkerState { NotStarted, Running, Quitting };

// A journal and the lock its counter holds for as long as it runs.
struct JournalSlot {
    int number = 0; // of kJournalSlots
    std::string file;
    std::unique_ptr<HeldLock> held;
};

} // namespace

struct WorkoutLog::Shared {
    Shared(LogFiles& files, LogLocation location)
        : files(files)
        , location(std::move(location))
    {
    }

    // A file operation under way on the thread, with the lock released.
    struct UnderWay {
        SteadyClock::time_point since;
        std::string file;
        bool told = false; // as not responding
    };

    LogFiles& files;
    const LogLocation location;

    std::mutex mutex;
    std::condition_variable wake;   // work for the thread
    std::condition_variable settled; // the thread has nothing to do
    std::future<void> exited;       // the window's thread alone touches it

    std::vector<PendingRow> pending;
    std::optional<WorkoutRecord> running;
    Jobs jobs { Job::Recover }; // before anything else the journal is written over
    JournalState journal = JournalState::Unwritten;
    // This counter's journal, chosen at the first look at the folder.
    std::optional<JournalSlot> own;
    // Journals of other counters that ended without a stop: their rows are
    // this counter's now, and each file goes once the own journal holds them
    // (or they are in the log).
    std::vector<JournalSlot> adopted;
    WorkerState worker = WorkerState::NotStarted;
    // What the look at the log (Job::Look) has still to do: tell the rows of
    // the day asked for, once; see that the header is the current one.
    std::optional<CivilDate> rowsOf;
    bool rowsTold = false;
    bool headerSeen = false; // the current header, or another than ours, or no log: nothing to upgrade
    std::optional<UnderWay> underWay;

    LogOutcome lastAppendFailure;
    std::vector<LogEvent> events;
    // Rows just appended wait here, with whatever else happens meanwhile,
    // until the journal has been written after them: the window then hears
    // a stop once, with what became of both files, and never first a fault
    // of the journal that its next write, a moment later, ends.
    bool holding = false;
    std::vector<LogEvent> held;

    void Tell(LogEvent event) { (holding ? held : events).push_back(std::move(event)); }
    void LetHeldGo()
    {
        holding = false;
        for (LogEvent& event : held)
            events.push_back(std::move(event));
        held.clear();
    }

    bool HasWork() const
    {
        return jobs.Has(Job::Recover) || jobs.Has(Job::Look) || (jobs.Has(Job::Append) && !pending.empty())
            || jobs.Has(Job::Journal);
    }
    // Whether the look at the log has something left to do.
    bool LookWanted() const { return !headerSeen || (rowsOf && !rowsTold); }
    bool Idle() const { return !HasWork() && !underWay; }

    // Runs one file operation with the lock released, marked as under way.
    template <typename Operation>
    LogOutcome Unlocked(std::unique_lock<std::mutex>& lock, const std::string& file, Operation operation)
    {
        underWay = UnderWay { SteadyClock::now(), file };
        lock.unlock();
        const LogOutcome outcome = operation();
        lock.lock();
        underWay.reset();
        return outcome;
    }

    void Fail(const std::string& file, const LogOutcome& outcome, bool folder = false)
    {
        LogEvent event;
        event.kind = LogEvent::Kind::Failed;
        event.file = folder ? location.folder : file;
        event.folder = folder;
        event.outcome = outcome;
        Tell(std::move(event));
    }

    // How long an append waits for another writer's lock: one rewrite of a
    // long log, with room to spare.
    static constexpr std::chrono::milliseconds kLockPatience { 1500 };

    // The file this counter's journal is, or will be.
    std::string OwnJournal() const { return own ? own->file : location.journal; }

    // Chooses this counter's journal, off the mutex: the first slot whose
    // lock it can take. One another running counter holds is that
    // counter's; one whose lock cannot be had at all (a folder or a link in
    // the lock file's place, no rights) is nobody's, for a journal without
    // its lock could be taken by the next counter for one left by a crash.
    // A folder that is not there yet decides nothing: the first write does.
    // With no slot to be had, none yet, and `why` says so; the next write
    // tries again.
    struct SlotChoice {
        std::optional<JournalSlot> slot;
        LogOutcome why { LogFault::InUse, 0 }; // every slot is another running counter's
    };
    SlotChoice ChooseSlot()
    {
        SlotChoice choice;
        bool refused = false;
        for (int slot = 1; slot <= kJournalSlots; ++slot) {
            std::unique_ptr<HeldLock> held;
            const LogOutcome locked = files.Lock(location.JournalLockOfSlot(slot), std::chrono::milliseconds(0), held);
            if (locked.Ok()) {
                choice.slot = JournalSlot { slot, location.JournalOfSlot(slot), std::move(held) };
                return choice;
            }
            if (locked.fault == LogFault::NotFound) {
                choice.why = locked;
                return choice;
            }
            if (locked.fault != LogFault::NotResponding && !refused) {
                refused = true;
                choice.why = locked;
            }
        }
        return choice;
    }

    // Another slot's journal that its counter left behind: there, and its
    // lock free. Read with that lock held, which is kept until the file goes.
    struct Found {
        JournalSlot slot;
        std::string content;
    };
    std::vector<Found> LeftBehind(int ownSlotNumber)
    {
        std::vector<Found> found;
        for (int slot = 1; slot <= kJournalSlots; ++slot) {
            if (slot == ownSlotNumber)
                continue;
            const std::string file = location.JournalOfSlot(slot);
            std::uint64_t size = 0;
            if (!files.SizeOf(file, size).Ok())
                continue;
            std::unique_ptr<HeldLock> held;
            if (!files.Lock(location.JournalLockOfSlot(slot), std::chrono::milliseconds(0), held).Ok())
                continue; // its counter runs, or no lock can be had: not ours to take
            files.Remove(file + ".new");
            Found each { JournalSlot { slot, file, std::move(held) }, {} };
            if (files.Read(file, each.content).Ok())
                found.push_back(std::move(each));
        }
        return found;
    }

    void AddRecovered(const std::string& content)
    {
        std::vector<PendingRow> recovered;
        for (const WorkoutRecord& row : ReadLogRows(content)) {
            bool known = false; // a crash while one journal was taken over leaves it in two
            for (const PendingRow& each : pending)
                known = known || SameWorkout(each.record, row);
            for (const PendingRow& each : recovered)
                known = known || SameWorkout(each.record, row);
            if (!known)
                recovered.push_back({ row, true });
        }
        pending.insert(pending.begin(), recovered.begin(), recovered.end());
        jobs.Add(Job::Append);
        jobs.Add(Job::Journal);
    }

    void Recover(std::unique_lock<std::mutex>& lock)
    {
        jobs.Drop(Job::Recover);
        const bool choose = !own;
        std::optional<JournalSlot> chosen;
        // Copied while the mutex is held: the window's thread lets `own` go
        // when the log ends, even while a call here hangs.
        std::string journalFile = own ? own->file : std::string(), content;
        int slotNumber = own ? own->number : 0;
        std::vector<Found> leftBehind;
        const LogOutcome read = Unlocked(lock, OwnJournal(), [&] {
            if (choose) {
                chosen = ChooseSlot().slot;
                if (!chosen)
                    return LogOutcome { LogFault::NotFound, 0 }; // no folder yet, or no slot: no journal of ours
                journalFile = chosen->file;
                slotNumber = chosen->number;
            }
            leftBehind = LeftBehind(slotNumber);
            // A journal write cut short leaves its new file: never the journal.
            files.Remove(journalFile + ".new");
            return files.Read(journalFile, content);
        });
        if (chosen)
            own = std::move(chosen);
        for (Found& found : leftBehind) {
            AddRecovered(found.content);
            adopted.push_back(std::move(found.slot));
        }
        if (!read.Ok() && read.fault != LogFault::NotFound) {
            // Never write over what could not be read; read it again at the
            // next stop.
            journal = JournalState::Unreadable;
            Fail(journalFile, read);
            return;
        }
        if (journal == JournalState::Unreadable)
            journal = JournalState::Failing; // the next write says it works again
        if (read.fault == LogFault::NotFound) {
            if (journal == JournalState::Failing)
                jobs.Add(Job::Journal);
            return;
        }
        AddRecovered(content);
    }
    // What a look at the log found, worked out off the lock.
    struct Looked {
        bool upgraded = false; // the header is the current one now, or not ours to change
        std::vector<WorkoutRecord> rows; // of the day asked for
    };

    // The look at the log over its `content`, just read: its rows of `day`,
    // and when its header is the one of 8 fields, the log written again
    // whole with the current header. Appends run on this thread too, so no
    // row of this program lands between the read and the replacement. What
    // fails is not told: the log itself is fine, and the next stop tries
    // again.
    Looked LookAt(const std::string& content, const std::optional<CivilDate>& day)
    {
        Looked looked;
        if (day) // the rows of other days are passed over unparsed
            looked.rows = ReadLogRowsOn(content, *day);
        const std::optional<std::string> withHeader = UpgradedLogText(content);
        if (!withHeader) {
            looked.upgraded = true; // the current header, another, or no log: nothing to do
            return looked;
        }
        // Replaced only when it can be written, and only as it was just
        // read: an append of nothing opens it for writing (a read-only log
        // refuses, as does one another program holds) and tells its size now.
        // Under the log's lock, as every rewrite: a delete in the record
        // window, here or in another process, never runs beneath it.
        std::unique_ptr<HeldLock> held;
        if (!files.Lock(location.lockFile, kLockPatience, held).Ok())
            return looked; // tried again at the next stop
        std::uint64_t sizeNow = 0;
        const LogOutcome writable = files.AppendDurably(location.logFile, [&](std::uint64_t size, int) {
            sizeNow = size;
            return std::string();
        });
        looked.upgraded = writable.Ok() && sizeNow == content.size()
            && files.ReplaceDurably(location.logFile, *withHeader, LogFiles::Readers::UserAlone).Ok();
        return looked;
    }

    // The day whose rows the next look tells, if any.
    std::optional<CivilDate> DayToTell() const
    {
        return rowsTold ? std::nullopt : rowsOf;
    }

    void TakeLook(Looked looked, const std::optional<CivilDate>& day)
    {
        headerSeen = looked.upgraded;
        if (!day)
            return;
        rowsTold = true;
        LogEvent told;
        told.kind = LogEvent::Kind::Read;
        told.file = location.logFile;
        told.rows = std::move(looked.rows);
        Tell(std::move(told));
    }

    // Whether the next append reads the log first (rows from the journal
    // that may be in it already): the look then rides on that read, so a
    // long log is read once.
    bool AppendReadsTheLog() const
    {
        if (!jobs.Has(Job::Append))
            return false;
        for (const PendingRow& row : pending)
            if (row.checkLogFirst)
                return true;
        return false;
    }

    void Look(std::unique_lock<std::mutex>& lock)
    {
        jobs.Drop(Job::Look);
        const std::optional<CivilDate> day = DayToTell();
        std::optional<Looked> looked;
        Unlocked(lock, location.logFile, [&]() -> LogOutcome {
            std::string content;
            const LogOutcome outcome = files.Read(location.logFile, content);
            if (!outcome.Ok() && outcome.fault != LogFault::NotFound)
                return outcome;
            looked = LookAt(content, day);
            return {};
        });
        if (looked)
            TakeLook(std::move(*looked), day);
    }

    void Append(std::unique_lock<std::mutex>& lock)
    {
        jobs.Drop(Job::Append);
        const std::vector<PendingRow> snapshot = pending;
        bool checkLog = false;
        for (const PendingRow& row : snapshot)
            checkLog = checkLog || row.checkLogFirst;

        // The look at the log, when it waits for this append's read.
        const bool look = checkLog && jobs.Has(Job::Look);
        if (look)
            jobs.Drop(Job::Look);
        const std::optional<CivilDate> day = look ? DayToTell() : std::nullopt;
        std::optional<Looked> looked;

        std::vector<WorkoutRecord> toWrite;
        bool folderFailed = false;
        const LogOutcome outcome = Unlocked(lock, location.logFile, [&]() -> LogOutcome {
            const LogOutcome folder = files.MakeFolder(location.folder);
            folderFailed = !folder.Ok();
            if (!folder.Ok())
                return folder;
            // Another writer (the record's delete, a counter of another
            // session sharing the folder) neither rewrites the log under
            // this append nor adds the same recovered row beside it.
            std::unique_ptr<HeldLock> held;
            if (const LogOutcome locked = files.Lock(location.lockFile, kLockPatience, held); !locked.Ok())
                return locked;
            std::vector<WorkoutRecord> inLog;
            if (checkLog) {
                std::string content;
                const LogOutcome read = files.Read(location.logFile, content);
                if (!read.Ok() && read.fault != LogFault::NotFound)
                    return read;
                if (look)
                    looked = LookAt(content, day);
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
        if (looked)
            TakeLook(std::move(*looked), day);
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
        holding = true; // told with the journal's write, which comes next
        Tell(std::move(saved));
        jobs.Add(Job::Journal);
    }

    void WriteJournal(std::unique_lock<std::mutex>& lock)
    {
        jobs.Drop(Job::Journal);
        if (journal == JournalState::Unreadable) {
            LetHeldGo();
            return;
        }
        std::vector<WorkoutRecord> rows;
        for (const PendingRow& row : pending)
            rows.push_back(row.record);
        if (running)
            rows.push_back(*running);
        const bool choose = !own;
        std::optional<JournalSlot> chosen;
        std::string journalFile = OwnJournal();
        bool folderFailed = false;
        const LogOutcome outcome = Unlocked(lock, journalFile, [&]() -> LogOutcome {
            if (rows.empty()) {
                if (choose)
                    return {}; // nothing written yet, and nothing to write
                const LogOutcome removed = files.Remove(journalFile);
                return removed.fault == LogFault::NotFound ? LogOutcome {} : removed;
            }
            const LogOutcome folder = files.MakeFolder(location.folder);
            folderFailed = !folder.Ok();
            if (!folder.Ok())
                return folder;
            if (choose) {
                SlotChoice choice = ChooseSlot();
                if (!choice.slot)
                    return choice.why;
                chosen = std::move(choice.slot);
                journalFile = chosen->file;
            }
            return files.ReplaceDurably(journalFile, LogFileText(rows), LogFiles::Readers::UserAlone);
        });
        if (chosen)
            own = std::move(chosen);
        if (!outcome.Ok()) {
            journal = JournalState::Failing;
            Fail(journalFile, outcome, folderFailed);
            LetHeldGo();
            return;
        }
        if (journal == JournalState::Failing) {
            LogEvent saved;
            saved.file = journalFile;
            Tell(std::move(saved));
        }
        journal = JournalState::Saved;
        LetHeldGo();
        LetAdoptedGo(lock);
    }

    // The journals taken over from other counters go, now that this one's
    // holds their rows; one that cannot be removed is tried again at the
    // next write.
    void LetAdoptedGo(std::unique_lock<std::mutex>& lock)
    {
        if (adopted.empty())
            return;
        std::vector<JournalSlot> taken;
        taken.swap(adopted);
        std::vector<JournalSlot> kept;
        Unlocked(lock, location.folder, [&] {
            for (JournalSlot& slot : taken) {
                const LogOutcome removed = files.Remove(slot.file);
                if (!removed.Ok() && removed.fault != LogFault::NotFound)
                    kept.push_back(std::move(slot));
            }
            return LogOutcome {};
        });
        for (JournalSlot& slot : kept)
            adopted.push_back(std::move(slot));
    }

    void Work()
    {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return worker == WorkerState::Quitting || HasWork(); });
            if (worker == WorkerState::Quitting)
                return;
            if (jobs.Has(Job::Recover))
                Recover(lock);
            else if (jobs.Has(Job::Look) && !AppendReadsTheLog())
                Look(lock);
            else if (jobs.Has(Job::Append) && !pending.empty())
                Append(lock);
            else
                WriteJournal(lock);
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
    std::packaged_task<Rescue()> write([&files, folder, paths, content] {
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
        return rescue;
    });
    std::future<Rescue> written = write.get_future();
    std::thread worker(std::move(write));
    if (written.wait_for(patience) == std::future_status::ready) {
        worker.join();
        return written.get();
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
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->worker == WorkerState::NotStarted)
            return;
        shared_->worker = WorkerState::Quitting;
        shared_->wake.notify_all();
    }
    // The thread ends at once unless a file call is under way; one that does
    // not come back in time is left to end with the process.
    if (shared_->exited.wait_for(kPatience) == std::future_status::ready)
        worker_.join();
    else
        worker_.detach();
    // This counter's journals are free for the next one, even while such a
    // call hangs.
    std::lock_guard lock(shared_->mutex);
    shared_->own.reset();
    shared_->adopted.clear();
}

std::string WorkoutLog::JournalFile() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->OwnJournal();
}

void WorkoutLog::StartWorker()
{
    // Started at the first use, never before the window's first frame. It
    // holds the shared state, so a call that never returns (a hung network
    // folder) outlives the log safely; the thread ends at quit.
    if (shared_->worker != WorkerState::NotStarted)
        return;
    shared_->worker = WorkerState::Running;
    // A promise, not a packaged task: the task's state would hold the shared
    // state, which holds the future, and neither would ever be freed.
    std::promise<void> done;
    shared_->exited = done.get_future();
    worker_ = std::thread([shared = shared_, done = std::move(done)]() mutable {
        shared->Work();
        done.set_value();
    });
}

void WorkoutLog::Begin(std::optional<CivilDate> rowsOf)
{
    std::lock_guard lock(shared_->mutex);
    if (rowsOf && !shared_->rowsTold)
        shared_->rowsOf = rowsOf;
    if (shared_->LookWanted())
        shared_->jobs.Add(Job::Look);
    StartWorker();
    shared_->wake.notify_all();
}

void WorkoutLog::Counted(const WorkoutRecord& running)
{
    std::lock_guard lock(shared_->mutex);
    shared_->running = running;
    shared_->running->stopped = false;
    if (running.count <= 0) // every count taken back: nothing of it to keep
        shared_->running.reset();
    shared_->jobs.Add(Job::Journal);
    StartWorker();
    shared_->wake.notify_all();
}

void WorkoutLog::Stopped(const WorkoutRecord& record)
{
    std::lock_guard lock(shared_->mutex);
    shared_->running.reset();
    shared_->pending.push_back({ record, false });
    shared_->pending.back().record.stopped = true;
    shared_->jobs.Add(Job::Append);
    if (shared_->journal == JournalState::Unreadable)
        shared_->jobs.Add(Job::Recover);
    if (shared_->LookWanted())
        shared_->jobs.Add(Job::Look);
    shared_->jobs.Add(Job::Journal);
    StartWorker();
    shared_->wake.notify_all();
}

std::vector<LogEvent> WorkoutLog::TakeEvents(std::chrono::steady_clock::time_point now)
{
    std::lock_guard lock(shared_->mutex);
    auto& underWay = shared_->underWay;
    if (underWay && !underWay->told && now - underWay->since >= kPatience) {
        underWay->told = true;
        // What waited for the journal is told first: the rows are on disk.
        shared_->LetHeldGo();
        shared_->Fail(underWay->file, { LogFault::NotResponding, 0 });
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
    return shared_->settled.wait_for(lock, patience, [&] { return shared_->Idle(); });
}

LogExit WorkoutLog::Finish(std::chrono::milliseconds patience)
{
    std::unique_lock lock(shared_->mutex);
    if (!shared_->pending.empty())
        shared_->jobs.Add(Job::Append);
    if (shared_->Idle())
        return {};
    StartWorker();
    shared_->wake.notify_all();
    shared_->settled.wait_for(lock, patience, [&] { return shared_->Idle(); });

    LogExit exit;
    std::vector<WorkoutRecord> rows;
    for (const PendingRow& row : shared_->pending)
        rows.push_back(row.record);
    if (shared_->running)
        rows.push_back(*shared_->running);
    const bool busy = shared_->underWay.has_value();
    exit.outcome = busy ? LogOutcome { LogFault::NotResponding, 0 } : shared_->lastAppendFailure;
    const bool inJournal = !busy && !shared_->jobs.Has(Job::Journal) && shared_->journal == JournalState::Saved;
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
