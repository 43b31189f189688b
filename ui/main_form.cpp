#include "main_form.h"

#include "settings/effort.h"
#include "log/log_messages.h"
#include "counting/texts.h"
#include "counting/workout_rules.h"

#include <chrono>
#include <cstdio>

namespace Trelvo_counter2 {

using forms::Color;
using forms::Font;
using forms::FontStyle;
using forms::HorizontalAlignment;
using forms::LabelKind;
namespace SystemColors = forms::SystemColors;

MainForm::MainForm(WorkoutState& workout, Clock& clock, Beeper& beeper, WorkoutLog* log, SettingsInForce* settings)
    : workout_(workout)
    , ports_ { *this, clock, beeper }
    , settings_(settings != nullptr ? *settings : ownSettings_)
    , log_(log)
    , dailyGoal_(log == nullptr) // without a log, nothing saved is to be waited for
{
    InitializeComponent();
    Peer().SetText("Trelvo_counter_f");
    FormClosing = [this](forms::FormClosingEventArgs& e) { MainForm_FormClosing(e); };
    Deactivate = [this] { OnFormDeactivate(); };
    Activated = [this] { Form_Activated(); };
    SessionGoesOn = [this] { MainForm_SessionGoesOn(); };
    Peer().AddControlKey('Z', [this] { TakeBackLastCount(); });
    Peer().AddMenuItem("最後のカウントを取り消す(&Z)", [this] { TakeBackLastCount(); },
        [this] { return CanTakeBackCount(workout_); });
    if (log_ != nullptr) {
        Peer().AddShortcutKey('R', [this] { ShowRecord(); });
        Peer().AddMenuItem("記録を見る(&R)", [this] { ShowRecord(); });
    }
    // E for 設定: S, T, C, O, F and R are the controls' and the record's.
    Peer().AddShortcutKey('E', [this] { ShowSettings(); });
    Peer().AddMenuItem("設定(&E)", [this] { ShowSettings(); });
}

MainForm::~MainForm()
{
    settingsForm_.reset();
    record_.reset();
    // The window and its timer go first, while the handlers' objects exist.
    Dispose();
    // A window that went without a close of ours (destroyed from outside,
    // its display gone) still saves what it can.
    if (log_ != nullptr && !logFinished_) {
        const LogExit exit = log_->Finish(WorkoutLog::kPatience);
        if (!exit.allSaved)
            std::fprintf(stderr, "trelvo-counter: %s\n", LogExitText(log_->Location().logFile, exit).c_str());
    }
}

void MainForm::InitializeComponent()
{
    const forms::ComponentResourceManager resources("Trelvo_counter2.MainForm.resources");
    forms::FormPeer& window = Peer();

    // The window's font before any control exists: a control starts with it.
    window.SetFont(Font { forms::kMsUiGothic, 9 });

    // The keyboard focus lives in the input box; no button takes it (see
    // forms::Button), so a click's press and release reach the same button.
    // The keyboard reaches every button and option with Alt and a letter
    // instead: Alt+S start, Alt+T stop, Alt+C close, Alt+O sound on, Alt+F
    // sound off. Alt with a letter is taken by no input method or desktop,
    // and leaves the space bar to counting alone.
    const Font buttonFont { forms::kMsUiGothic, 20.25f, FontStyle::Italic };
    btn_start = &NewButton({ .name = "btn_start", .bounds = { 207, 210, 110, 64 }, .font = buttonFont,
        .tabIndex = 0, .tabStop = false, .caption = "開始", .key = 'S', .click = [this] { btn_start_Click(); } });

    // Read-only, so its character limit of 4 would never apply: none is set.
    textBox_count = &NewTextBox({ .name = "textBox_count", .bounds = { 206, 62, 228, 116 },
        .back = SystemColors::GradientInactiveCaption, .font = Font { forms::kMicrosoftSansSerif, 72 },
        .tabIndex = 1, .tabStop = false, .readOnly = true, .align = HorizontalAlignment::Right,
        .accessibleName = "回数" });

    btn_stop = &NewButton({ .name = "btn_stop", .bounds = { 355, 210, 110, 64 }, .font = buttonFont,
        .tabIndex = 2, .tabStop = false, .caption = "停止", .key = 'T', .click = [this] { btn_stop_Click(); } });

    btn_close = &NewButton({ .name = "btn_close", .bounds = { 688, 332, 77, 42 },
        .font = Font { forms::kMsUiGothic, 14.25f }, .tabIndex = 3, .tabStop = false, .caption = "閉じる",
        .key = 'C', .click = [this] { btn_close_Click(); } });

    // Ticks come only from the message loop, never during construction.
    timer1 = &NewTimer({ .interval = 300, .tick = [this] { timer1_Tick(); } });

    // Only the user types here, so only the user's typing is limited.
    textBox_kbinput = &NewTextBox({ .name = "textBox_kbinput", .bounds = { 206, 340, 75, 26 },
        .font = Font { forms::kMsUiGothic, 14.25f }, .tabIndex = 4, .noInputMethod = true, .maxLength = 16,
        .accessibleName = "スペースキー入力", .description = kStartHint,
        .leave = [this] { textBox_kbinput_Leave(); } });

    // The value fields: named by their meaning for a screen reader, read by
    // the value they show.
    const Font valueFont { forms::kMsUiGothic, 15.75f };
    label_date = &NewLabel({ .kind = LabelKind::ValueField, .name = "label_date", .bounds = { 573, 19, 203, 32 },
        .font = valueFont, .tabIndex = 9, .text = "date", .align = HorizontalAlignment::Right,
        .accessibleName = "現在の日時" });
    label_stime = &NewLabel({ .kind = LabelKind::ValueField, .name = "label_stime", .bounds = { 624, 62, 153, 32 },
        .back = SystemColors::GradientInactiveCaption, .font = valueFont, .tabIndex = 10,
        .align = HorizontalAlignment::Right, .accessibleName = "スタート時刻" });
    label_ctime = &NewLabel({ .kind = LabelKind::ValueField, .name = "label_ctime", .bounds = { 624, 106, 153, 32 },
        .back = SystemColors::GradientInactiveCaption, .font = valueFont, .tabIndex = 11,
        .align = HorizontalAlignment::Right, .accessibleName = "最後のカウント時刻" });
    label_diftime = &NewLabel({ .kind = LabelKind::ValueField, .name = "label_diftime",
        .bounds = { 624, 148, 153, 32 }, .back = SystemColors::GradientInactiveCaption, .font = valueFont,
        .tabIndex = 12, .align = HorizontalAlignment::Center, .accessibleName = "かかった時間の合計" });

    // The captions take the size of their text.
    const Font captionFont { forms::kMsUiGothic, 15.75f, FontStyle::Bold };
    label1 = &NewLabel({ .name = "label1", .bounds = { 543, 65, 77, 21 }, .font = captionFont, .tabIndex = 13,
        .text = "スタート", .autoSize = true });
    label2 = &NewLabel({ .name = "label2", .bounds = { 544, 109, 76, 21 }, .font = captionFont, .tabIndex = 14,
        .text = "カウント", .autoSize = true });
    label3 = &NewLabel({ .name = "label3", .bounds = { 499, 151, 121, 21 }, .font = captionFont, .tabIndex = 15,
        .text = "かかった時間", .autoSize = true });
    label4 = &NewLabel({ .name = "label4", .bounds = { 438, 139, 54, 37 }, .font = Font { forms::kMsUiGothic, 27.75f },
        .tabIndex = 16, .text = "回", .autoSize = true });
    label5 = &NewLabel({ .name = "label5", .bounds = { 64, 13, 445, 37 }, .fore = Color::Navy,
        .font = Font { forms::kMsUiGothic, 27.75f, FontStyle::Italic }, .tabIndex = 17,
        .text = "トレルヴォ階段昇降カウンター", .autoSize = true });

    pictureBox1 = &NewPictureBox({ .name = "pictureBox1", .bounds = { 13, 75, 174, 283 }, .tabIndex = 18,
        .tabStop = false, .accessibleName = "イラスト：階段を上る二人と応援するねこ",
        .image = resources.GetObject("pictureBox1.Image") });

    label_avetime = &NewLabel({ .kind = LabelKind::ValueField, .name = "label_avetime",
        .bounds = { 624, 191, 153, 32 }, .back = SystemColors::GradientInactiveCaption, .font = valueFont,
        .tabIndex = 19, .align = HorizontalAlignment::Center, .accessibleName = "1回あたりの平均時間" });

    label6 = &NewLabel({ .name = "label6", .bounds = { 478, 195, 142, 21 }, .font = captionFont, .tabIndex = 20,
        .text = "平均時間／回", .autoSize = true });
    label7 = &NewLabel({ .name = "label7", .bounds = { 284, 344, 365, 19 }, .fore = Color::RoyalBlue,
        .font = Font { forms::kMsUiGothic, 14.25f, FontStyle::Bold }, .tabIndex = 21,
        .text = "\u2190 \uFF2B\uFF0F\uFF22  スペース  キー で COUNT UP\uFF01", .autoSize = true });

    // Both option buttons belong to the window, so they exclude each other.
    // The first is checked before its handler is hooked: no handler runs for
    // the initial selection.
    radioButton_soundon = &NewRadioButton({ .name = "radioButton_soundon", .bounds = { 648, 243, 133, 25 },
        .font = valueFont, .tabIndex = 22, .tabStop = true, .text = "カウント音on", .autoSize = true,
        .checked = true, .key = 'O', .checkedChanged = [this] { radioButton_soundon_CheckedChanged(); } });
    radioButton_soundoff = &NewRadioButton({ .name = "radioButton_soundoff", .bounds = { 648, 268, 134, 25 },
        .fore = SystemColors::ControlText, .font = valueFont, .tabIndex = 23, .text = "カウント音off",
        .autoSize = true, .key = 'F', .checkedChanged = [this] { radioButton_soundoff_CheckedChanged(); } });

    label8 = &NewLabel({ .kind = LabelKind::Warning, .name = "label8", .bounds = { 209, 286, 422, 43 },
        .fore = SystemColors::ActiveCaptionText, .font = Font { forms::kMsUiGothic, 20.25f, FontStyle::BoldItalic },
        .tabIndex = 24, .text = "フォーカスを戻してください !!", .align = HorizontalAlignment::Center });

    // Below everything else, hidden until the log cannot save; a screen
    // reader hears its text when it changes (see DeliverLogEvents).
    label_log = &NewLabel({ .kind = LabelKind::ValueField, .name = "label_log", .bounds = { 13, 369, 660, 22 },
        .back = Color::LightYellow, .fore = Color::Black, .font = Font { forms::kMsUiGothic, 11.25f },
        .tabIndex = 25, .accessibleName = kLogNoticeName, .visible = false });

    // The window itself.
    window.SetBackColor(SystemColors::GradientActiveCaption);
    window.SetFixedClientSize(789, 393);
    window.SetIcon(resources.GetObject("$this.Icon"));
    window.SetName("MainForm");
    window.SetText("MainForm");
    window.SetTopMost(true);
    window.CenterOnScreen();
}

// ---- The 300 ms tick -------------------------------------------------------

void MainForm::timer1_Tick()
{
    BlinkFocusWarning();
    const std::tm now = LocalTimeNow(ports_.clock);
    label_date->SetText(ClockText(now)); // an unchanged text does not redraw
    if (settings_.Generation() != lockoutGeneration_) { // read or saved since the last tick
        lockoutGeneration_ = settings_.Generation();
        workout_.lockoutTicks = LockoutTicks(settings_.Current());
    }
    if (workout_.running) {
        BlinkStartButton();
        CountAtTick(now);
    }
    ClearKeyInput();
    PumpCore(now);
}

// The focus-loss warning blinks: shown one tick, hidden the next.
void MainForm::BlinkFocusWarning()
{
    if (!window_.focusWarningOn) {
        textBox_kbinput->SetBackColor(Color::White);
        return;
    }
    if (window_.warningLit) {
        window_.warningLit = false;
        textBox_kbinput->SetBackColor(Color::Pink);
        label8->SetBackColor(Color::Yellow);
        label8->SetForeColor(Color::Red);
    } else {
        window_.warningLit = true;
        textBox_kbinput->SetBackColor(Color::Yellow);
        label8->SetBackColor(SystemColors::GradientActiveCaption);
        label8->SetForeColor(SystemColors::GradientActiveCaption);
    }
}

// While a workout runs, the start button blinks "Fight!".
void MainForm::BlinkStartButton()
{
    if (!window_.startLit) {
        window_.startLit = true;
        btn_start->SetText("Fight!");
        btn_start->SetBackColor(Color::LightYellow);
        btn_start->SetForeColor(Color::Orange);
    } else {
        window_.startLit = false;
        btn_start->SetText("");
        btn_start->SetBackColor(Color::White);
    }
}

// A press since the last tick counts, past the lock-out; the count is said,
// with the daily goal when it reaches it, and goes to the journal.
void MainForm::CountAtTick(const std::tm& now)
{
    UpdateGoalCount(); // the goal and the log's rows may have changed since the last tick
    const int countBefore = workout_.count;
    WorkoutTick(workout_, ports_, now);
    if (workout_.count == countBefore)
        return;
    std::string said = std::to_string(workout_.count) + "回";
    if (CountReachedGoal())
        said += "。" + goalNotice_; // one announcement: a second at once could silence the first
    textBox_kbinput->Announce(said);
    LogCount();
}

// Everything the core has to tell this window, taken here once a tick and
// nowhere else:
// - the settings: SettingsInForce::LookWhenDue, the file read at the start
//   and again whenever another program writes it, and TakeUntoldSave, a
//   save that failed after its window closed; their Notice() shown while it
//   holds (the lock-out is taken again whenever Generation() changes, and
//   the goal reads Current() as the workout counts);
// - the log: WorkoutLog::Begin at the first tick, after the first frame;
//   then WorkoutLog::TakeEvents, with JournalFile and UnsavedRows for what
//   they mean, handed to the daily goal and to the log's notice.
// The record and settings windows take what is theirs on timers of their own.
void MainForm::PumpCore(const std::tm& now)
{
    TakeSettingsOutcomes();
    DeliverLogEvents(now);
}

// ---- Buttons ---------------------------------------------------------------

// A screen reader hears the result with the stop: the count, the time it
// took and the average, as the value fields show them.
std::string MainForm::StoppedAnnouncement() const
{
    if (workout_.count == 0)
        return "停止しました";
    return "停止しました。" + std::to_string(workout_.count) + "回、かかった時間 " + label_diftime->Text()
        + "、平均 " + label_avetime->Text();
}

void MainForm::btn_start_Click()
{
    const bool starts = !workout_.running;
    StartWorkout(workout_, ports_);
    if (starts)
        textBox_kbinput->Announce(kStartedAnnouncement);
    FocusInput();
}

void MainForm::btn_stop_Click()
{
    btn_start->SetBackColor(Color::White);
    btn_start->SetForeColor(Color::Black);
    btn_start->SetText("開始");
    const bool stops = workout_.running;
    StopWorkout(workout_, ports_);
    if (stops) {
        if (workout_.count > 0)
            dailyGoal_.Stopped(RecordOfWorkout(workout_, ports_.clock, true));
        if (!goalNotice_.empty()) {
            goalNotice_.clear(); // seen until the workout stops
            ShowNotice();
        }
        if (log_ != nullptr && workout_.count > 0)
            LogStop(); // announced once the row is on disk
        else
            textBox_kbinput->Announce(StoppedAnnouncement());
    }
    FocusInput();
}

void MainForm::btn_close_Click()
{
    if (!MayClose(workout_)) {
        ShowClosingGuard();
        return;
    }
    window_.ownFocusMove = true; // the close that follows raises no warning
    Close();
}

// ---- Closing guard ---------------------------------------------------------

void MainForm::MainForm_FormClosing(forms::FormClosingEventArgs& e)
{
    if (closingGuardShown_) {
        // The refusal is on screen already; one box is enough.
        e.Cancel = true;
        return;
    }
    if (!MayClose(workout_)) {
        e.Cancel = true;
        ShowClosingGuard();
        return;
    }
    window_.ownFocusMove = true; // the close that follows raises no warning
    if (record_ && record_->IsOpen())
        record_->Close(); // the record goes with the counter
    SettingsForm::CloseOwned(settingsForm_);
    FinishLog();
}

void MainForm::MainForm_SessionGoesOn()
{
    // The closing guard let the session end and readied the window for its
    // close; the session went on instead, so a later loss of focus warns again.
    window_.ownFocusMove = false;
}

void MainForm::ShowClosingGuard()
{
    window_.ownFocusMove = true; // our own box takes the focus: no warning for that
    closingGuardShown_ = true;
    forms::MessageBox::Show(*this, kClosingGuardText, kClosingGuardCaption);
    closingGuardShown_ = false;
    FocusInput();
    window_.ownFocusMove = false;
}

// ---- Focus -----------------------------------------------------------------

void MainForm::OnFormDeactivate()
{
    if (!window_.ownFocusMove) {
        textBox_kbinput->SetBackColor(Color::Pink);
        const bool starts = !window_.focusWarningOn;
        window_.focusWarningOn = true;
        if (starts)
            label8->AnnounceWarning(true);
    }
}

void MainForm::Form_Activated()
{
    label8->SetBackColor(SystemColors::GradientActiveCaption);
    label8->SetForeColor(SystemColors::GradientActiveCaption);
    textBox_kbinput->SetBackColor(Color::White);
    const bool ends = window_.focusWarningOn;
    window_.focusWarningOn = false;
    if (ends)
        label8->AnnounceWarning(false);
}

void MainForm::textBox_kbinput_Leave()
{
    FocusInput();
    textBox_kbinput->SetBackColor(Color::White);
}

void MainForm::FocusInput()
{
    textBox_kbinput->Focus();
}

// ---- Sound option ----------------------------------------------------------

void MainForm::radioButton_soundon_CheckedChanged()
{
    if (!workout_.soundOn) {
        radioButton_soundoff->SetChecked(false);
        workout_.soundOn = true;
        textBox_kbinput->Announce(radioButton_soundon->Text());
    }
    radioButton_soundon->SetTabStop(false);
    FocusInput();
}

void MainForm::radioButton_soundoff_CheckedChanged()
{
    if (workout_.soundOn) {
        radioButton_soundon->SetChecked(false);
        workout_.soundOn = false;
        textBox_kbinput->Announce(radioButton_soundoff->Text());
    }
    radioButton_soundoff->SetTabStop(false);
    FocusInput();
}

// ---- The rules' outputs ----------------------------------------------------

void MainForm::ShowCount(const std::string& text) { textBox_count->SetText(text); }
void MainForm::ShowStartTime(const std::string& text) { label_stime->SetText(text); }
void MainForm::ShowLastCountTime(const std::string& text) { label_ctime->SetText(text); }
void MainForm::ShowElapsed(const std::string& text) { label_diftime->SetText(text); }
void MainForm::ShowAverage(const std::string& text) { label_avetime->SetText(text); }

std::string MainForm::KeyInput() const
{
    // A space pressed in the record window is one more typed in the box.
    return textBox_kbinput->Text() + (otherWindowSpace_ ? " " : "");
}

void MainForm::ClearKeyInput()
{
    otherWindowSpace_ = false;
    textBox_kbinput->SetText(""); // an empty box is left alone
}

// ---- The workout log ------------------------------------------------------

// Rows carry their effort, reckoned with the settings in force as the
// workout stops (or, for the journal, as it counts).
void MainForm::LogCount()
{
    if (log_ != nullptr)
        log_->Counted(WithEffort(RecordOfWorkout(workout_, ports_.clock, false), settings_.Current()));
}

void MainForm::LogStop()
{
    // Its effort with the settings in force at the stop.
    const WorkoutRecord record = WithEffort(RecordOfWorkout(workout_, ports_.clock, true), settings_.Current());
    if (const std::optional<std::string> earlier = logStatus_.AwaitStop(record, StoppedAnnouncement()))
        textBox_kbinput->Announce(*earlier); // an earlier stop still waited: said now
    log_->Stopped(record);
}

void MainForm::DeliverLogEvents(const std::tm& now)
{
    if (log_ == nullptr)
        return;
    if (!logBegun_) {
        // The first tick comes after the first frame: a workout cut short
        // earlier is recovered now, never before the window shows; and
        // today's rows are read beside the window, for the daily goal.
        logBegun_ = true;
        log_->Begin(CivilDate { now.tm_year + 1900, now.tm_mon + 1, now.tm_mday });
    }
    const std::vector<LogEvent> events = log_->TakeEvents(std::chrono::steady_clock::now());
    if (events.empty())
        return;
    dailyGoal_.Take(events);
    const std::string announcement = logStatus_.Take(events, log_->JournalFile(), log_->UnsavedRows());
    ShowNotice();
    if (!announcement.empty())
        textBox_kbinput->Announce(announcement);
}

void MainForm::TakeBackLastCount()
{
    if (!TakeBackCount(workout_, ports_))
        return;
    // No count sound: a take-back is heard as words alone.
    textBox_kbinput->Announce("取り消しました。" + std::to_string(workout_.count) + "回");
    LogCount(); // the journal holds the workout as it stands now
    if (dailyGoal_.TakenBack(WorkoutDay(), workout_.count, settings_.Current().dailyGoal)) {
        goalNotice_.clear(); // reached no more: shown and told again when it is
        ShowNotice();
        UpdateGoalCount();
    }
}

void MainForm::ShowNotice()
{
    const bool goal = logStatus_.Notice().empty() && !goalNotice_.empty();
    const std::string& notice = !logStatus_.Notice().empty() ? logStatus_.Notice()
        : goal                                              ? goalNotice_
                                                            : settingsNotice_;
    if (goal != noticeIsGoal_) { // a name set again would be told again
        noticeIsGoal_ = goal;
        label_log->SetAccessibleName(goal ? kGoalNoticeName : kLogNoticeName);
    }
    label_log->SetText(notice);
    label_log->SetVisible(!notice.empty());
}

// ---- The daily goal --------------------------------------------------------

CivilDate MainForm::WorkoutDay()
{
    // The day the running workout's row will be dated by: the day of its start.
    if (!workoutDay_ || workoutDay_->first != workout_.startTime) {
        const std::tm start = ports_.clock.LocalTime(workout_.startTime);
        workoutDay_.emplace(workout_.startTime, CivilDate { start.tm_year + 1900, start.tm_mon + 1, start.tm_mday });
    }
    return workoutDay_->second;
}

void MainForm::UpdateGoalCount()
{
    workout_.goalCount = dailyGoal_.CountReaching(WorkoutDay(), settings_.Current().dailyGoal);
}

bool MainForm::CountReachedGoal()
{
    const std::optional<int> goal = settings_.Current().dailyGoal;
    if (!dailyGoal_.Counted(WorkoutDay(), workout_.count, goal))
        return false;
    goalNotice_ = GoalReachedText(*goal);
    ShowNotice();
    return true;
}

void MainForm::TakeSettingsOutcomes()
{
    // The file read, looked at again for another program's save, and a
    // save whose settings window closed before it could tell that it
    // failed: each goes into the settings' notice, which is shown below.
    settings_.LookWhenDue(std::chrono::steady_clock::now());
    settings_.TakeUntoldSave();
    if (settings_.NoticeGeneration() != settingsNoticeGeneration_) {
        settingsNoticeGeneration_ = settings_.NoticeGeneration();
        ShowSettingsNotice(settings_.Notice());
    }
}

void MainForm::ShowSettingsNotice(const std::string& notice)
{
    // Shown in the notice line, while the log has nothing to say there,
    // until the settings in force make it untrue; spoken once.
    settingsNotice_ = notice;
    ShowNotice();
    if (!notice.empty())
        textBox_kbinput->Announce(notice);
}

namespace {

// What a window opened during a workout leaves in sight, where the screen
// has room: the count, the focus warning and the input box between them.
constexpr forms::Rect kKeptInSight { 206, 62, 631 - 206, 366 - 62 };

} // namespace

void MainForm::ShowRecord()
{
    // A record window that was closed is made anew; one that is open comes
    // to the front, where the person left it.
    if (!record_ || !record_->IsOpen()) {
        record_ = std::make_unique<RecordForm>(log_->Files(), log_->Location(), ports_.clock, &settings_);
        record_->CountRunningWorkout([this] { return RunningWorkout(); });
        record_->Peer().OfferSpaceKey([this] { return TakeOtherWindowSpace(); });
        if (workout_.running)
            record_->Peer().PlaceClearOf(Peer(), kKeptInSight);
        // Its 設定… shows the counter's one settings window, placed as the
        // counter's own; one made for it is kept above it and goes with it.
        record_->ShowSettingsWith([this] { ShowSettings(record_.get()); }, [this] {
            if (settingsOwner_ != record_.get())
                return;
            SettingsForm::CloseOwned(settingsForm_);
            settingsOwner_ = nullptr; // the record window goes next
        });
    }
    record_->SetTopMost(true); // above the counter, which stays on top
    record_->Show();
    record_->Activate();
}

bool MainForm::TakeOtherWindowSpace()
{
    if (!workout_.running)
        return false; // the window's own, as with no counter beside it
    otherWindowSpace_ = true;
    return true;
}

std::optional<WorkoutRecord> MainForm::RunningWorkout()
{
    if (!workout_.running || workout_.count == 0)
        return std::nullopt;
    return WithEffort(RecordOfWorkout(workout_, ports_.clock, false), settings_.Current());
}

void MainForm::ShowSettings(forms::Form* asking)
{
    // Made anew, it is owned by the window it was asked from, as a dialog
    // is: the window manager then puts it in front of that window, which had
    // the keyboard, even where both are on top.
    forms::Form& owner = asking ? *asking : *this;
    const SettingsForm* before = settingsForm_.get();
    SettingsForm::ShowOwned(settingsForm_, settings_, owner, [this](forms::FormPeer& made) {
        if (workout_.running)
            made.PlaceClearOf(Peer(), kKeptInSight);
    });
    if (settingsForm_.get() != before)
        settingsOwner_ = &owner;
}

void MainForm::FinishLog()
{
    if (log_ == nullptr)
        return;
    // The window is closing: a bounded wait for the log's last writes.
    logFinished_ = true;
    const LogExit exit = log_->Finish(WorkoutLog::kPatience);
    if (exit.allSaved)
        return;
    const std::string text = LogExitText(log_->Location().logFile, exit);
    std::fprintf(stderr, "trelvo-counter: %s\n", text.c_str());
    forms::MessageBox::Show(*this, text, kLogExitCaption);
}

} // namespace Trelvo_counter2
