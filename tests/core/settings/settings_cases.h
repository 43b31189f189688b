#pragma once

// The settings file, case by case: what a file's text means, what saving
// makes of it, and the store's refusals and faults over the file port.
// Shared by the Qt test on Linux and the Windows one.
#include "case_check.h"
#include "fake_background.h"
#include "files/fake_files.h"
#include "settings/settings_in_force.h"
#include "settings/settings_messages.h"
#include "settings/settings_store.h"
#include "settings/settings_wanted.h"
#include "counting/workout_state.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Trelvo_counter2::testing {

namespace settings_cases {

inline std::string KeysText(const std::vector<SettingKey>& keys)
{
    std::string text;
    for (SettingKey key : keys)
        text += std::string(KeyName(key)) + ' ';
    return text;
}

// Every value of `s`, in one line, to compare whole settings at once.
inline std::string AllValues(const Settings& s)
{
    std::string text;
    for (SettingKey key : kSettingKeys)
        text += std::string(KeyName(key)) + '=' + ValueText(s, key) + ' ';
    return text;
}

// Every key, as a save of a window where each one was changed writes them.
inline const std::vector<SettingKey> kEveryKey(std::begin(kSettingKeys), std::end(kSettingKeys));

} // namespace settings_cases

struct SettingsTextCase {
    const char* name;
    std::string text;
    std::string values;  // every key's value after reading, as AllValues gives it
    std::string ignored; // the ignored keys, as KeysText gives them
};

inline const std::string kDefaults = "exercise=stairs stairs_steps=13 stairs_step_height_cm=20 step_height_cm=20 "
                                     "min_interval_seconds=6 weight_kg= daily_goal= ";

inline const SettingsTextCase kSettingsTextCases[] = {
    { "empty file", "", kDefaults, "" },
    { "only a mark", "\xEF\xBB\xBF", kDefaults, "" },
    { "mark, CRLF, comments",
        "\xEF\xBB\xBF; mine\r\n# also mine\r\nexercise=step\r\nstep_height_cm=17.5\r\nweight_kg=60\r\n",
        "exercise=step stairs_steps=13 stairs_step_height_cm=20 step_height_cm=17.5 min_interval_seconds=6 "
        "weight_kg=60 daily_goal= ",
        "" },
    { "LF, no end, spaces and inline comments",
        "  daily_goal = 100   ; a day\nmin_interval_seconds=2\t# quicker\nstairs_steps=15",
        "exercise=stairs stairs_steps=15 stairs_step_height_cm=20 step_height_cm=20 min_interval_seconds=2 "
        "weight_kg= daily_goal=100 ",
        "" },
    { "lone CR line ends", "weight_kg=55\rdaily_goal=3\r",
        "exercise=stairs stairs_steps=13 stairs_step_height_cm=20 step_height_cm=20 min_interval_seconds=6 "
        "weight_kg=55 daily_goal=3 ",
        "" },
    { "unknown keys and lines without '=' are no fault", "colour=blue\nnonsense\n[section]\n", kDefaults, "" },
    { "full-width digits, as an input method types them", "weight_kg=６２．５\n",
        "exercise=stairs stairs_steps=13 stairs_step_height_cm=20 step_height_cm=20 min_interval_seconds=6 "
        "weight_kg=62.5 daily_goal= ",
        "" },
    { "the later of two lines stands", "daily_goal=abc\ndaily_goal=50\nstairs_steps=10\nstairs_steps=0\n",
        "exercise=stairs stairs_steps=13 stairs_step_height_cm=20 step_height_cm=20 min_interval_seconds=6 "
        "weight_kg= daily_goal=50 ",
        "stairs_steps " },
    { "ends of every range",
        "stairs_steps=100\nstairs_step_height_cm=5\nstep_height_cm=60\nmin_interval_seconds=1.5\nweight_kg=300\n"
        "daily_goal=100000\n",
        "exercise=stairs stairs_steps=100 stairs_step_height_cm=5 step_height_cm=60 min_interval_seconds=1.5 "
        "weight_kg=300 daily_goal=100000 ",
        "" },
    { "bad exercise", "exercise=swimming\n", kDefaults, "exercise " },
    { "steps: zero", "stairs_steps=0\n", kDefaults, "stairs_steps " },
    { "steps: not whole", "stairs_steps=12.5\n", kDefaults, "stairs_steps " },
    { "step height of stairs: above 40", "stairs_step_height_cm=40.5\n", kDefaults, "stairs_step_height_cm " },
    { "platform: below 5", "step_height_cm=4.9\n", kDefaults, "step_height_cm " },
    { "interval: below 1.5", "min_interval_seconds=1\n", kDefaults, "min_interval_seconds " },
    { "interval: empty", "min_interval_seconds=\n", kDefaults, "min_interval_seconds " },
    { "interval: a decimal comma", "min_interval_seconds=2,5\n", kDefaults, "min_interval_seconds " },
    { "weight: letters", "weight_kg=sixty\n", kDefaults, "weight_kg " },
    { "weight: negative", "weight_kg=-60\n", kDefaults, "weight_kg " },
    { "weight: an exponent", "weight_kg=6e1\n", kDefaults, "weight_kg " },
    { "goal: too many", "daily_goal=100001\n", kDefaults, "daily_goal " },
    { "goal: infinite", "daily_goal=inf\n", kDefaults, "daily_goal " },
    { "every key bad at once",
        "exercise=\nstairs_steps=x\nstairs_step_height_cm=x\nstep_height_cm=x\nmin_interval_seconds=x\nweight_kg=x\n"
        "daily_goal=x\n",
        kDefaults,
        "exercise stairs_steps stairs_step_height_cm step_height_cm min_interval_seconds weight_kg daily_goal " },
};

inline void CheckSettingsText(CaseCheck& check, const SettingsTextCase& c)
{
    const SettingsRead read = ParseSettings(c.text);
    CASE_EQUAL(check, settings_cases::AllValues(read.settings), c.values);
    CASE_EQUAL(check, settings_cases::KeysText(read.ignored), c.ignored);
}

// ---- saving over a file -----------------------------------------------------

namespace settings_cases {

inline Settings Changed()
{
    Settings s;
    s.exercise = Exercise::Step;
    s.stepHeightCm = 25;
    s.minIntervalSeconds = 3;
    s.weightKg = 58.5;
    s.dailyGoal = 100;
    return s;
}

// A person's file: a mark, CRLF, comments, an unknown key, an inline
// comment, no line end at the end, and keys missing.
inline void SavingKeepsWhatIsNotOurs(CaseCheck& check)
{
    const std::string old = "\xEF\xBB\xBF; my stairs\r\nexercise=stairs  ; the house's\r\ncolour=blue\r\n\r\n"
                            "weight_kg=\r\n# the end";
    const std::string saved = SettingsFileText(old, Changed(), "\n");
    CASE_EQUAL(check, saved,
        std::string("\xEF\xBB\xBF; my stairs\r\nexercise=step  ; the house's\r\ncolour=blue\r\n\r\n"
                    "weight_kg=58.5\r\n# the end\r\n"
                    "stairs_steps=13\r\nstairs_step_height_cm=20\r\nstep_height_cm=25\r\nmin_interval_seconds=3\r\n"
                    "daily_goal=100\r\n"));
    CASE_EQUAL(check, AllValues(ParseSettings(saved).settings), AllValues(Changed()));
}

// A value emptied keeps its line's comment apart from the '='.
inline void EmptiedValueKeepsItsComment(CaseCheck& check)
{
    Settings none;
    const std::string saved = SettingsFileText("weight_kg=60 ; mine\ndaily_goal=5\n", none, "\n");
    CASE_EQUAL(check, saved.substr(0, 26), std::string("weight_kg= ; mine\ndaily_go"));
    CASE_EQUAL(check, AllValues(ParseSettings(saved).settings), AllValues(none));
}

// A new file lists every key with what it means, and reads back as saved.
inline void NewFileReadsBack(CaseCheck& check)
{
    for (const Settings& s : { Settings {}, Changed() }) {
        const std::string made = SettingsFileText("", s, "\r\n");
        const SettingsRead read = ParseSettings(made);
        CASE_EQUAL(check, AllValues(read.settings), AllValues(s));
        CASE_TRUE(check, read.ignored.empty());
        for (SettingKey key : kSettingKeys)
            CASE_TRUE(check, made.find(std::string(KeyName(key)) + '=') != std::string::npos);
        CASE_TRUE(check, made.find("\n") == made.find("\r\n") + 1);
    }
}

inline void LockoutTicksFromSeconds(CaseCheck& check)
{
    const std::pair<double, std::int32_t> cases[] = { { 6, 20 }, { 2, 7 }, { 1.5, 5 }, { 3, 10 }, { 60, 200 },
        { 2.9, 10 }, { 2.8, 9 } };
    for (const auto& [seconds, ticks] : cases) {
        Settings s;
        s.minIntervalSeconds = seconds;
        CASE_EQUAL(check, LockoutTicks(s), ticks);
    }
    CASE_EQUAL(check, LockoutTicks(Settings {}), kLockoutTicks);
}

// ---- the store over the file port -------------------------------------------

const std::string kFile = "/home/me/.config/trelvo-counter/settings.ini";

inline void NoFileMeansDefaultsAndNoNotice(CaseCheck& check)
{
    MemoryFiles files;
    SettingsStore store(files, kFile, "\n");
    const SettingsLoad load = store.Load();
    CASE_EQUAL(check, AllValues(load.read.settings), kDefaults);
    CASE_EQUAL(check, load.notice, std::string());
    CASE_TRUE(check, !files.Exists(kFile)); // read only: nothing is made
}

inline void IgnoredKeysAreNamedOnce(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "stairs_steps=many\nweight_kg=500\n");
    SettingsStore store(files, kFile, "\n");
    const SettingsLoad load = store.Load();
    CASE_EQUAL(check, load.notice,
        std::string("settings.ini の 段数、体重 (kg) は使えない値のため、既定の値を使います"));
    CASE_EQUAL(check, files.Content(kFile), std::string("stairs_steps=many\nweight_kg=500\n"));
}

inline void SaveWritesTheFileAndItsFolder(CaseCheck& check)
{
    MemoryFiles files;
    SettingsStore store(files, kFile, "\n");
    CASE_TRUE(check, store.Save(Changed(), kEveryKey).Ok());
    CASE_EQUAL(check, AllValues(store.Load().read.settings), AllValues(Changed()));
    // Saved again over what the person has written in the meantime.
    files.Put(kFile, files.Content(kFile) + "colour=blue\n");
    CASE_TRUE(check, store.Save(Settings {}, kEveryKey).Ok());
    CASE_TRUE(check, files.Content(kFile).find("colour=blue\n") != std::string::npos);
    CASE_EQUAL(check, AllValues(store.Load().read.settings), kDefaults);
}

// Anything but a regular file in the file's place, or a read that fails: the
// save is refused and nothing is written.
inline void SaveRefusedWhenTheFileCannotBeRead(CaseCheck& check)
{
    for (FileFault fault : { FileFault::IsFolder, FileFault::NotRegularFile, FileFault::AccessDenied }) {
        MemoryFiles files;
        files.Put(kFile, "weight_kg=60\n");
        files.FailReadOn(kFile, fault);
        SettingsStore store(files, kFile, "\n");
        const SettingsLoad load = store.Load();
        CASE_EQUAL(check, AllValues(load.read.settings), kDefaults);
        CASE_TRUE(check, !load.notice.empty());
        CASE_TRUE(check, store.Save(Changed(), kEveryKey).fault == fault);
        files.Heal();
        CASE_EQUAL(check, files.Content(kFile), std::string("weight_kg=60\n"));
    }
}

// A write cut short (a full disk, an unwritable folder) leaves the old file.
inline void FailedWriteLeavesTheOldFile(CaseCheck& check)
{
    for (FileFault fault : { FileFault::DiskFull, FileFault::AccessDenied }) {
        MemoryFiles files;
        files.Put(kFile, "weight_kg=60\n");
        files.FailReplaceOn(kFile, fault);
        SettingsStore store(files, kFile, "\n");
        CASE_TRUE(check, store.Save(Changed(), kEveryKey).fault == fault);
        CASE_EQUAL(check, files.Content(kFile), std::string("weight_kg=60\n"));
    }
}

// ---- what a wrong value is told -------------------------------------------

// Each typed setting says its own range, whole numbers as such, and the two
// that may be empty say so; the exercise is chosen, never typed.
inline void EachSettingSaysWhatItTakes(CaseCheck& check)
{
    const std::pair<SettingKey, std::string> cases[] = {
        { SettingKey::Exercise, "" },
        { SettingKey::StairsSteps, "1〜100の整数を入力してください" },
        { SettingKey::StairsStepHeightCm, "5〜40の数を入力してください" },
        { SettingKey::StepHeightCm, "5〜60の数を入力してください" },
        { SettingKey::MinIntervalSeconds, "1.5〜60の数を入力してください" },
        { SettingKey::WeightKg, "空欄か20〜300の数を入力してください" },
        { SettingKey::DailyGoal, "空欄か1〜100000の整数を入力してください" },
    };
    for (const auto& [key, text] : cases)
        CASE_EQUAL(check, WantedValueText(key), text);
}

// ---- the settings in force ---------------------------------------------------

// The file is read on a thread of its own: the settings read are in force
// once it has been read, whoever looks first; what there is to tell of the
// file waits for the counter, which tells it, once.
inline void TheFileReadIsInForceAndToldOnce(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "min_interval_seconds=2\nweight_kg=heavy\n");
    SettingsStore store(files, kFile, "\n");
    SettingsInForce settings(&store);
    settings.BeginLoad();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (settings.Generation() == 0 && std::chrono::steady_clock::now() < deadline) {
        settings.ApplyLoaded(); // as the settings window looks
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    CASE_EQUAL(check, settings.Current().minIntervalSeconds, 2.0);
    CASE_EQUAL(check, settings.Generation(), 1);
    settings.ApplyLoaded();
    CASE_EQUAL(check, settings.Generation(), 1); // applied once
    const std::optional<std::string> told = settings.TakeLoaded();
    CASE_TRUE(check, told.has_value());
    CASE_EQUAL(check, told.value_or(""), std::string("settings.ini の 体重 (kg) は使えない値のため、既定の値を使います"));
    CASE_TRUE(check, !settings.TakeLoaded().has_value());
    CASE_EQUAL(check, settings.Current().minIntervalSeconds, 2.0);
}

// What the person saves is in force at once, and stays for the session when
// the file cannot take it.
inline void ASavedSettingStaysWhenTheFileRefusesIt(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "weight_kg=60\n");
    files.FailReplaceOn(kFile, FileFault::DiskFull);
    SettingsStore store(files, kFile, "\n");
    QueuedWork work;
    SettingsInForce settings(&store, work);
    const int before = settings.Generation();
    settings.Save(Changed(), kEveryKey);
    CASE_EQUAL(check, AllValues(settings.Current()), AllValues(Changed()));
    CASE_TRUE(check, settings.Generation() > before);
    work.RunAll();
    const std::optional<FileOutcome> saved = settings.TakeSaved();
    CASE_TRUE(check, saved && saved->fault == FileFault::DiskFull);
    CASE_EQUAL(check, files.Content(kFile), std::string("weight_kg=60\n"));
}

// The file is read as work handed over: the defaults until it has run, the
// file's settings and what there is to tell once it has.
inline void TheFileIsReadBesideTheWindow(CaseCheck& check)
{
    MemoryFiles files;
    SettingsStore store(files, kFile, "\n");
    QueuedWork work;
    SettingsInForce settings(&store, work);
    settings.BeginLoad();
    settings.BeginLoad(); // once
    files.Put(kFile, "min_interval_seconds=4\n"); // what the work finds when it runs
    CASE_EQUAL(check, work.Pending(), std::size_t(1));
    CASE_TRUE(check, !settings.TakeLoaded().has_value());
    CASE_EQUAL(check, AllValues(settings.Current()), kDefaults);
    work.RunAll();
    CASE_EQUAL(check, settings.TakeLoaded().value_or("(none)"), std::string());
    CASE_EQUAL(check, settings.Current().minIntervalSeconds, 4.0);
}

// A save is in force at once and written beside the window; one made while
// the file is being written is written after it, the newest alone, and its
// outcome is the one told, once.
inline void ASaveIsWrittenBesideTheWindow(CaseCheck& check)
{
    MemoryFiles files;
    SettingsStore store(files, kFile, "\n");
    QueuedWork work;
    SettingsInForce settings(&store, work);
    Settings first;
    first.dailyGoal = 10;
    settings.Save(first, kEveryKey);
    CASE_TRUE(check, settings.Saving());
    CASE_EQUAL(check, work.Pending(), std::size_t(1));
    CASE_TRUE(check, !files.Exists(kFile));
    CASE_TRUE(check, !settings.TakeSaved().has_value());
    settings.Save(Changed(), kEveryKey);
    CASE_EQUAL(check, AllValues(settings.Current()), AllValues(Changed()));
    CASE_EQUAL(check, work.Pending(), std::size_t(1)); // one write at a time
    work.RunNext();
    CASE_EQUAL(check, files.Replaces(kFile), 1);
    CASE_TRUE(check, !settings.TakeSaved().has_value()); // the newest still to be written
    CASE_EQUAL(check, work.Pending(), std::size_t(1));
    work.RunNext();
    const std::optional<FileOutcome> saved = settings.TakeSaved();
    CASE_TRUE(check, saved && saved->Ok());
    CASE_TRUE(check, !settings.Saving());
    CASE_TRUE(check, !settings.TakeSaved().has_value());
    CASE_EQUAL(check, AllValues(store.Load().read.settings), AllValues(Changed()));
}

// The window that saved went before the file was written: a failure is
// told to whoever asks for a save no window told, once; a success is not.
inline void ASaveItsWindowLeftIsToldOnce(CaseCheck& check)
{
    for (const bool fails : { true, false }) {
        MemoryFiles files;
        if (fails)
            files.FailReplaceOn(kFile, FileFault::DiskFull);
        SettingsStore store(files, kFile, "\n");
        QueuedWork work;
        SettingsInForce settings(&store, work);
        settings.Save(Changed(), kEveryKey);
        CASE_TRUE(check, !settings.TakeUntoldSave().has_value()); // its window is still there
        settings.LeaveSave();
        CASE_TRUE(check, !settings.TakeUntoldSave().has_value()); // not written yet
        work.RunAll();
        const std::optional<std::string> told = settings.TakeUntoldSave();
        CASE_EQUAL(check, told.value_or("(none)"),
            std::string(fails ? "設定を保存できませんでした（ディスクがいっぱいで settings.ini に書き込めません）。この設定はプログラムを終了するまで使われます" : "(none)"));
        CASE_TRUE(check, !settings.TakeUntoldSave().has_value());
        CASE_TRUE(check, !settings.TakeSaved().has_value());
    }
}

// ---- one file for every window and program --------------------------------

// A save writes what the person changed in its window, over the file as it
// is then: another program's goal, saved in the meantime, stays; a value
// the file holds that cannot be used is mended with the one in force.
inline void ASaveWritesOnlyWhatChanged(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "daily_goal=30\nweight_kg=60\nstairs_steps=many\n");
    SettingsStore store(files, kFile, "\n");
    Settings window = store.Load().read.settings; // what a window was filled from: the goal 30
    files.Put(kFile, "daily_goal=50\nweight_kg=60\nstairs_steps=many\n"); // the record window alone saved 50
    window.weightKg = 70;
    CASE_TRUE(check, store.Save(window, { SettingKey::WeightKg }).Ok());
    CASE_EQUAL(check, files.Content(kFile), std::string("daily_goal=50\nweight_kg=70\nstairs_steps=13\n"));
}

// Through the settings in force, as the counter's settings window saves: the
// goal it still showed is neither in force nor written back.
inline void ASaveKeepsAnotherProgramsSetting(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "daily_goal=30\n");
    SettingsStore store(files, kFile, "\n");
    QueuedWork work;
    SettingsInForce settings(&store, work);
    settings.BeginLoad();
    work.RunAll();
    settings.ApplyLoaded();
    files.Put(kFile, "daily_goal=50\n");
    Settings window = settings.Current();
    window.weightKg = 70;
    settings.Save(window, { SettingKey::WeightKg });
    work.RunAll();
    CASE_TRUE(check, settings.TakeSaved().value_or(FileOutcome { FileFault::Other }).Ok());
    const SettingsRead read = ParseSettings(files.Content(kFile));
    CASE_EQUAL(check, ValueText(read.settings, SettingKey::DailyGoal), std::string("50"));
    CASE_EQUAL(check, ValueText(read.settings, SettingKey::WeightKg), std::string("70"));
    // The look after the write takes in the rest of what the file holds.
    settings.LookWhenDue(std::chrono::steady_clock::now());
    work.RunAll();
    settings.LookWhenDue(std::chrono::steady_clock::now());
    CASE_EQUAL(check, ValueText(settings.Current(), SettingKey::DailyGoal), std::string("50"));
    CASE_EQUAL(check, ValueText(settings.Current(), SettingKey::WeightKg), std::string("70"));
}

// Loaded, with the first look's stamp taken: the settings over `files`.
struct LookedAt {
    MemoryFiles& files;
    SettingsStore store { files, kFile, "\n" };
    QueuedWork work;
    SettingsInForce settings { &store, work };
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();

    explicit LookedAt(MemoryFiles& f)
        : files(f)
    {
        settings.BeginLoad();
        work.RunAll();
        settings.ApplyLoaded();
    }
    // A window's tick `after` the last; the look it starts, if any, run.
    void Tick(std::chrono::milliseconds after)
    {
        now += after;
        settings.LookWhenDue(now);
        work.RunAll();
        settings.LookWhenDue(now);
    }
};

// Another program's save is in force at the next look, about a second
// later, and shown to every window by the generation; the file is read only
// when its stamp has changed.
inline void AnotherProgramsSaveIsSeen(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "daily_goal=30\n");
    LookedAt at(files);
    const int readsLoaded = files.Reads(kFile);
    at.Tick(std::chrono::milliseconds(0));
    at.Tick(std::chrono::milliseconds(1000));
    at.Tick(std::chrono::milliseconds(1000));
    CASE_EQUAL(check, files.Reads(kFile), readsLoaded); // unchanged: the stamp alone asked
    CASE_TRUE(check, files.Stamps(kFile) >= 3);
    const int generation = at.settings.Generation();
    files.Put(kFile, "daily_goal=50\n");
    at.Tick(std::chrono::milliseconds(300));
    CASE_EQUAL(check, at.settings.Current().dailyGoal.value_or(0), 30); // not due yet
    at.Tick(std::chrono::milliseconds(700));
    CASE_EQUAL(check, at.settings.Current().dailyGoal.value_or(0), 50);
    CASE_EQUAL(check, at.settings.Generation(), generation + 1);
    CASE_EQUAL(check, files.Reads(kFile), readsLoaded + 1);
    at.Tick(std::chrono::milliseconds(1000));
    CASE_EQUAL(check, at.settings.Generation(), generation + 1);
    CASE_EQUAL(check, at.settings.Notice(), std::string());
}

// A look begun before a save reads the file as it was: what it found gives
// way to the save.
inline void ALookGivesWayToASave(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "daily_goal=30\n");
    LookedAt at(files);
    files.Put(kFile, "daily_goal=40\n");
    at.settings.LookWhenDue(at.now + std::chrono::seconds(1));
    CASE_EQUAL(check, at.work.Pending(), std::size_t(1));
    Settings mine = at.settings.Current();
    mine.dailyGoal = 60;
    at.settings.Save(mine, { SettingKey::DailyGoal });
    at.work.RunNext(); // the look, which reads 40
    at.settings.LookWhenDue(at.now + std::chrono::seconds(1));
    CASE_EQUAL(check, at.settings.Current().dailyGoal.value_or(0), 60);
    at.work.RunAll();
    at.Tick(std::chrono::seconds(2));
    CASE_EQUAL(check, at.settings.Current().dailyGoal.value_or(0), 60);
    CASE_EQUAL(check, ValueText(ParseSettings(files.Content(kFile)).settings, SettingKey::DailyGoal),
        std::string("60"));
}

// A look that hangs (a dead network folder) holds up no tick, and no
// second look starts behind it.
inline void AHungLookHoldsUpNothing(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "daily_goal=30\n");
    SettingsStore store(files, kFile, "\n");
    CountedWork work;
    SettingsInForce settings(&store, work);
    settings.BeginLoad();
    const auto start = std::chrono::steady_clock::now();
    while (settings.Generation() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        settings.ApplyLoaded();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        HangLimit limit(files, std::chrono::seconds(20));
        files.HangOn(kFile);
        auto now = std::chrono::steady_clock::now();
        settings.LookWhenDue(now);
        CASE_TRUE(check, files.WaitForHanging(1, std::chrono::seconds(10)));
        const int stamps = files.Stamps(kFile);
        for (int tick = 1; tick <= 10; ++tick)
            settings.LookWhenDue(now + tick * SettingsInForce::kLookInterval); // each returns at once
        CASE_EQUAL(check, files.Stamps(kFile), stamps);
        CASE_EQUAL(check, files.Hanging(), 1);
        files.Put(kFile, "daily_goal=50\n");
        files.Release();
        CASE_TRUE(check, !limit.Expired());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto now = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (settings.Current().dailyGoal != 50 && std::chrono::steady_clock::now() < deadline) {
        now += SettingsInForce::kLookInterval;
        settings.LookWhenDue(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    CASE_EQUAL(check, settings.Current().dailyGoal.value_or(0), 50);
    CASE_TRUE(check, work.WaitIdle(std::chrono::seconds(10)));
}

// A file that another program leaves wrong while this one runs takes
// nothing away: the settings in force stay, what is wrong is told once,
// and it goes once the file is right again.
inline void AFileGoneWrongKeepsTheSettings(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "daily_goal=30\nweight_kg=60\n");
    LookedAt at(files);
    at.Tick(std::chrono::seconds(1));
    files.Put(kFile, "daily_goal=lots\nweight_kg=70\n");
    at.Tick(std::chrono::seconds(1));
    CASE_EQUAL(check, at.settings.Current().dailyGoal.value_or(0), 30);
    CASE_EQUAL(check, ValueText(at.settings.Current(), SettingKey::WeightKg), std::string("70"));
    CASE_EQUAL(check, at.settings.Notice(),
        std::string("settings.ini の 1日の目標 (回) は使えない値のため、いままでの値を使います"));
    const int told = at.settings.NoticeGeneration();
    at.Tick(std::chrono::seconds(1));
    CASE_EQUAL(check, at.settings.NoticeGeneration(), told); // once
    files.Put(kFile, "daily_goal=30\nweight_kg=70\n");
    files.FailReadOn(kFile, FileFault::AccessDenied);
    at.Tick(std::chrono::seconds(1));
    CASE_TRUE(check, at.settings.Notice().find("いままでの設定を使います") != std::string::npos);
    CASE_EQUAL(check, ValueText(at.settings.Current(), SettingKey::WeightKg), std::string("70"));
    files.Heal();
    files.Put(kFile, "daily_goal=35\nweight_kg=70\n");
    at.Tick(std::chrono::seconds(1));
    CASE_EQUAL(check, at.settings.Notice(), std::string());
    CASE_EQUAL(check, at.settings.Current().dailyGoal.value_or(0), 35);
}

// What the first reading found is shown until a save puts settings in
// force, at once, and the file the save leaves reads whole; a save that
// failed once its window went is shown until the next save.
inline void TheNoticeGoesWithASave(CaseCheck& check)
{
    MemoryFiles files;
    files.Put(kFile, "weight_kg=heavy\ndaily_goal=30\n");
    LookedAt at(files);
    CASE_EQUAL(check, at.settings.Notice(), std::string("settings.ini の 体重 (kg) は使えない値のため、既定の値を使います"));
    const int shown = at.settings.NoticeGeneration();
    Settings mine = at.settings.Current();
    mine.dailyGoal = 40;
    at.settings.Save(mine, { SettingKey::DailyGoal });
    CASE_EQUAL(check, at.settings.Notice(), std::string());
    CASE_TRUE(check, at.settings.NoticeGeneration() != shown);
    at.work.RunAll();
    CASE_TRUE(check, ParseSettings(files.Content(kFile)).ignored.empty());
    at.Tick(std::chrono::seconds(1));
    CASE_EQUAL(check, at.settings.Notice(), std::string());

    files.FailReplaceOn(kFile, FileFault::DiskFull);
    at.settings.Save(mine, {});
    at.settings.LeaveSave();
    at.work.RunAll();
    CASE_TRUE(check, at.settings.TakeUntoldSave().has_value());
    CASE_TRUE(check, at.settings.Notice().find("設定を保存できませんでした") == 0);
    files.Heal();
    at.settings.Save(mine, {});
    CASE_EQUAL(check, at.settings.Notice(), std::string());
}

// The notice names the settings by the captions of the settings window, and
// more than a few by their count and where they are mended, so that it fits
// the notice line.
inline void WrongKeysAreNamedAsTheWindowDoes(CaseCheck& check)
{
    const std::pair<std::vector<SettingKey>, std::string> cases[] = {
        { { SettingKey::WeightKg }, "settings.ini の 体重 (kg) は使えない値のため、既定の値を使います" },
        { { SettingKey::StairsSteps, SettingKey::DailyGoal },
            "settings.ini の 段数、1日の目標 (回) は使えない値のため、既定の値を使います" },
        { { SettingKey::Exercise, SettingKey::StairsSteps, SettingKey::WeightKg },
            "settings.ini の 運動、段数、体重 (kg) は使えない値のため、既定の値を使います" },
        { { SettingKey::MinIntervalSeconds, SettingKey::StairsStepHeightCm },
            "settings.ini の 2 つの設定 は使えない値のため、既定の値を使います。設定（Alt+E）で直せます" },
        { { std::begin(kSettingKeys), std::end(kSettingKeys) },
            "settings.ini の 7 つの設定 は使えない値のため、既定の値を使います。設定（Alt+E）で直せます" },
    };
    for (const auto& [keys, text] : cases)
        CASE_EQUAL(check, IgnoredSettingsText(kFile, keys), text);
}

} // namespace settings_cases

struct SettingsRuleCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const SettingsRuleCase kSettingsRuleCases[] = {
    { "saving keeps what is not ours", settings_cases::SavingKeepsWhatIsNotOurs },
    { "an emptied value keeps its comment", settings_cases::EmptiedValueKeepsItsComment },
    { "a new file reads back", settings_cases::NewFileReadsBack },
    { "lock-out ticks from seconds", settings_cases::LockoutTicksFromSeconds },
    { "no file: defaults, no notice", settings_cases::NoFileMeansDefaultsAndNoNotice },
    { "ignored keys are named", settings_cases::IgnoredKeysAreNamedOnce },
    { "save writes the file and its folder", settings_cases::SaveWritesTheFileAndItsFolder },
    { "save refused when the file cannot be read", settings_cases::SaveRefusedWhenTheFileCannotBeRead },
    { "a failed write leaves the old file", settings_cases::FailedWriteLeavesTheOldFile },
    { "each setting says what it takes", settings_cases::EachSettingSaysWhatItTakes },
    { "the file read is in force, told once", settings_cases::TheFileReadIsInForceAndToldOnce },
    { "a saved setting stays when the file refuses it", settings_cases::ASavedSettingStaysWhenTheFileRefusesIt },
    { "the file is read beside the window", settings_cases::TheFileIsReadBesideTheWindow },
    { "a save is written beside the window", settings_cases::ASaveIsWrittenBesideTheWindow },
    { "a save its window left is told once", settings_cases::ASaveItsWindowLeftIsToldOnce },
    { "a save writes only what changed", settings_cases::ASaveWritesOnlyWhatChanged },
    { "a save keeps another program's setting", settings_cases::ASaveKeepsAnotherProgramsSetting },
    { "another program's save is seen", settings_cases::AnotherProgramsSaveIsSeen },
    { "a look gives way to a save", settings_cases::ALookGivesWayToASave },
    { "a hung look holds up nothing", settings_cases::AHungLookHoldsUpNothing },
    { "a file gone wrong keeps the settings", settings_cases::AFileGoneWrongKeepsTheSettings },
    { "the notice goes with a save", settings_cases::TheNoticeGoesWithASave },
    { "wrong keys are named as the window does", settings_cases::WrongKeysAreNamedAsTheWindowDoes },
};

} // namespace Trelvo_counter2::testing
