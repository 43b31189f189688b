#pragma once

#include "settings/daily_goal.h"
#include "forms/form.h"
#include "log/log_status.h"
#include "record_form.h"
#include "counting/ports.h"
#include "settings_form.h"
#include "settings/settings_in_force.h"
#include "log/workout_log.h"
#include "counting/workout_state.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Trelvo_counter2 {

// The counter's one window: its controls, built in code by
// InitializeComponent, and the handlers that run the workout rules. Written
// once, against the program's small forms layer; each platform provides the
// layer (ui/qt, ui/win32).
class MainForm : public forms::Form, private WorkoutDisplay {
public:
    // A window over the caller's workout record, clock, beep, log (none:
    // nothing is kept) and settings (none: the defaults). main hands it the
    // real ones, tests their fakes; they outlive the window.
    MainForm(WorkoutState& workout, Clock& clock, Beeper& beeper, WorkoutLog* log = nullptr,
        SettingsInForce* settings = nullptr);
    ~MainForm() override;

    // The window's own state beside the workout's.
    struct WindowState {
        bool startLit = false;       // the blinking start button's phase: "Fight!" shown
        bool warningLit = false;     // the focus warning's phase
        bool ownFocusMove = false;   // the program itself takes the focus away (its own box, its close)
        bool focusWarningOn = false; // the window lost the keyboard: the warning blinks
    };
    const WindowState& OwnState() const { return window_; }

    static inline const std::string kClosingGuardText
        = "まだ停止ボタンが押されていないため、フォームを閉じることができません！";
    static inline const std::string kClosingGuardCaption = "注意";

    // What a screen reader hears besides the controls themselves.
    static inline const std::string kStartHint
        = "Alt+Sで開始、スペースキーでカウント、Ctrl+Zで最後のカウントを取り消し、Alt+Rで記録、Alt+Eで設定";
    static inline const std::string kStartedAnnouncement = "開始しました";
    static inline const std::string kLogExitCaption = "記録";
    // What a screen reader calls the notice line, by what it shows.
    static inline const std::string kLogNoticeName = "記録の保存";
    static inline const std::string kGoalNoticeName = "今日の目標";

private:
    void InitializeComponent();

    void timer1_Tick();
    void btn_start_Click();
    void btn_stop_Click();
    void btn_close_Click();
    void MainForm_FormClosing(forms::FormClosingEventArgs& e);
    void MainForm_SessionGoesOn();
    void textBox_kbinput_Leave();
    void radioButton_soundon_CheckedChanged();
    void radioButton_soundoff_CheckedChanged();

protected:
    void OnFormDeactivate();
    void Form_Activated();

private:
    // The 300 ms tick's steps: the blinks, the count, what the core has to tell.
    void BlinkFocusWarning();
    void BlinkStartButton();
    void CountAtTick(const std::tm& now);
    void PumpCore(const std::tm& now);

    void FocusInput();
    void ShowClosingGuard();
    std::string StoppedAnnouncement() const;

    // The workout log: a row at every stop with counts, the running workout
    // after every count, and what became of them, told at the next tick.
    void LogCount();
    void LogStop();
    void DeliverLogEvents(const std::tm& now);
    // The daily goal: the count that reaches it, and whether this count did
    // (said with the count, shown in the notice line until the stop).
    void UpdateGoalCount();
    bool CountReachedGoal();
    CivilDate WorkoutDay();
    // The notice line: the log's fault first, then the goal reached, then
    // what the settings file had to say.
    void ShowNotice();
    void FinishLog();
    // Alt+R: the record window, above the counter; during a workout beside
    // it where the screen has room, counting a space pressed in it, with
    // 今日 counting the running workout.
    void ShowRecord();
    // A space pressed in a window of the counter's other than its own (the
    // record): while a workout runs, the counter's next tick takes it as a
    // space in its input box.
    bool TakeOtherWindowSpace();
    std::optional<WorkoutRecord> RunningWorkout();
    // Ctrl+Z: the last count of the running workout taken back.
    void TakeBackLastCount();
    // Alt+E: the program's one settings window (its record window shows the
    // same), kept above the counter; made from the record window
    // (`asking`), above that one, and closed with it.
    void ShowSettings(forms::Form* asking = nullptr);
    // What the settings file and its saves have to say, shown until it is
    // no longer so, and told once.
    void TakeSettingsOutcomes();
    void ShowSettingsNotice(const std::string& notice);
    // WorkoutDisplay: the controls that show what the rules write.
    void ShowCount(const std::string& text) override;
    void ShowStartTime(const std::string& text) override;
    void ShowLastCountTime(const std::string& text) override;
    void ShowElapsed(const std::string& text) override;
    void ShowAverage(const std::string& text) override;
    std::string KeyInput() const override;
    void ClearKeyInput() override;

    WorkoutState& workout_;
    WorkoutPorts ports_;
    WindowState window_;
    bool closingGuardShown_ = false;

    SettingsInForce ownSettings_; // the defaults, when the caller gives none
    SettingsInForce& settings_;
    int lockoutGeneration_ = -1; // of the settings the lock-out was last taken from
    std::string settingsNotice_;
    int settingsNoticeGeneration_ = 0; // of the settings' notice shown

    WorkoutLog* log_ = nullptr;
    DailyGoal dailyGoal_;
    std::string goalNotice_; // while the workout that reached the goal runs
    bool noticeIsGoal_ = false; // the notice line shows, and is named by, the goal reached
    std::optional<std::pair<std::int64_t, CivilDate>> workoutDay_; // the running workout's start and its day
    bool logBegun_ = false;
    bool logFinished_ = false;
    bool otherWindowSpace_ = false; // a space from the record window, for the next tick
    LogStatus logStatus_;
    std::unique_ptr<RecordForm> record_;
    std::unique_ptr<SettingsForm> settingsForm_;
    const forms::Form* settingsOwner_ = nullptr; // the window the settings window was made for

    // The controls and the timer, owned by the window.
    forms::Button* btn_start = nullptr;
    forms::TextBox* textBox_count = nullptr;
    forms::Button* btn_stop = nullptr;
    forms::Button* btn_close = nullptr;
    forms::Timer* timer1 = nullptr;
    forms::TextBox* textBox_kbinput = nullptr;
    forms::Label* label_date = nullptr;
    forms::Label* label_stime = nullptr;
    forms::Label* label_ctime = nullptr;
    forms::Label* label_diftime = nullptr;
    forms::Label* label1 = nullptr;
    forms::Label* label2 = nullptr;
    forms::Label* label3 = nullptr;
    forms::Label* label4 = nullptr;
    forms::Label* label5 = nullptr;
    forms::PictureBox* pictureBox1 = nullptr;
    forms::Label* label_avetime = nullptr;
    forms::Label* label6 = nullptr;
    forms::Label* label7 = nullptr;
    forms::RadioButton* radioButton_soundon = nullptr;
    forms::RadioButton* radioButton_soundoff = nullptr;
    forms::Label* label8 = nullptr;
    // Shown only while the log cannot save: what failed and why.
    forms::Label* label_log = nullptr;
};

} // namespace Trelvo_counter2
