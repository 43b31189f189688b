#include "main_form.h"

#include "log_messages.h"
#include "texts.h"
#include "workout_rules.h"

#include <chrono>
#include <cstdio>

namespace Trelvo_counter2 {

using forms::Color;
using forms::Font;
using forms::FontStyle;
using forms::HorizontalAlignment;
using forms::LabelKind;
namespace SystemColors = forms::SystemColors;

MainForm::MainForm(WorkoutState& workout, Clock& clock, Beeper& beeper, WorkoutLog* log)
    : workout_(workout)
    , ports_ { *this, clock, beeper }
    , log_(log)
{
    InitializeComponent();
    Peer().SetText("Trelvo_counter_f");
    FormClosing = [this](forms::FormClosingEventArgs& e) { MainForm_FormClosing(e); };
    Deactivate = [this] { OnFormDeactivate(); };
    Activated = [this] { Form_Activated(); };
    textBox_kbinput->Leave = [this] { textBox_kbinput_Leave(); };
    SessionGoesOn = [this] { MainForm_SessionGoesOn(); };
    if (log_ != nullptr) {
        Peer().AddShortcutKey('R', [this] { ShowRecord(); });
        Peer().AddMenuItem("記録を見る(&R)", [this] { ShowRecord(); });
    }
}

MainForm::~MainForm()
{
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

    btn_start = &window.NewButton();
    textBox_count = &window.NewTextBox();
    btn_stop = &window.NewButton();
    btn_close = &window.NewButton();
    timer1 = &window.NewTimer();
    textBox_kbinput = &window.NewTextBox();
    label_date = &window.NewLabel();
    label_stime = &window.NewLabel();
    label_ctime = &window.NewLabel();
    label_diftime = &window.NewLabel();
    label1 = &window.NewLabel();
    label2 = &window.NewLabel();
    label3 = &window.NewLabel();
    label4 = &window.NewLabel();
    label5 = &window.NewLabel();
    pictureBox1 = &window.NewPictureBox();
    label_avetime = &window.NewLabel();
    label6 = &window.NewLabel();
    label7 = &window.NewLabel();
    radioButton_soundon = &window.NewRadioButton();
    radioButton_soundoff = &window.NewRadioButton();
    label8 = &window.NewLabel();
    label_log = &window.NewLabel();

    // The keyboard focus lives in the input box; no button takes it (see
    // forms::Button), so a click's press and release reach the same button.
    // The keyboard reaches every button and option with Alt and a letter
    // instead: Alt+S start, Alt+T stop, Alt+C close, Alt+O sound on, Alt+F
    // sound off. Alt with a letter is taken by no input method or desktop,
    // and leaves the space bar to counting alone.
    btn_start->SetName("btn_start");
    btn_start->SetBounds(207, 210, 110, 64);
    btn_start->SetFont(Font { forms::kMsUiGothic, 20.25f, FontStyle::Italic });
    btn_start->SetTabIndex(0);
    btn_start->SetTabStop(false);
    btn_start->SetCaption("開始");
    btn_start->SetShortcutKey('S');
    btn_start->Click = [this] { btn_start_Click(); };

    // Read-only, so its character limit of 4 would never apply: none is set.
    textBox_count->SetName("textBox_count");
    textBox_count->SetBounds(206, 62, 228, 116);
    textBox_count->SetBackColor(SystemColors::GradientInactiveCaption);
    textBox_count->SetFont(Font { forms::kMicrosoftSansSerif, 72 });
    textBox_count->SetTabIndex(1);
    textBox_count->SetTabStop(false);
    textBox_count->SetReadOnly(true);
    textBox_count->SetTextAlign(HorizontalAlignment::Right);
    textBox_count->SetAccessibleName("回数");

    btn_stop->SetName("btn_stop");
    btn_stop->SetBounds(355, 210, 110, 64);
    btn_stop->SetFont(Font { forms::kMsUiGothic, 20.25f, FontStyle::Italic });
    btn_stop->SetTabIndex(2);
    btn_stop->SetTabStop(false);
    btn_stop->SetCaption("停止");
    btn_stop->SetShortcutKey('T');
    btn_stop->Click = [this] { btn_stop_Click(); };

    btn_close->SetName("btn_close");
    btn_close->SetBounds(688, 332, 77, 42);
    btn_close->SetFont(Font { forms::kMsUiGothic, 14.25f });
    btn_close->SetTabIndex(3);
    btn_close->SetTabStop(false);
    btn_close->SetCaption("閉じる");
    btn_close->SetShortcutKey('C');
    btn_close->Click = [this] { btn_close_Click(); };

    // Ticks come only from the message loop, never during construction.
    timer1->SetEnabled(true);
    timer1->SetInterval(300);
    timer1->Tick = [this] { timer1_Tick(); };

    textBox_kbinput->SetName("textBox_kbinput");
    textBox_kbinput->SetBounds(206, 340, 75, 26);
    textBox_kbinput->SetFont(Font { forms::kMsUiGothic, 14.25f });
    textBox_kbinput->DisableInputMethod();
    textBox_kbinput->SetMaxLength(16); // only the user types here
    textBox_kbinput->SetTabIndex(4);
    textBox_kbinput->SetAccessibleName("スペースキー入力");
    textBox_kbinput->Announce(kStartHint);

    const auto valueField = [](forms::Label* label, const char* name, int y, HorizontalAlignment alignment,
                                int tabIndex, const char* meaning) {
        label->SetKind(LabelKind::ValueField);
        label->SetName(name);
        label->SetBounds(624, y, 153, 32);
        label->SetBackColor(SystemColors::GradientInactiveCaption);
        label->SetFont(Font { forms::kMsUiGothic, 15.75f });
        label->SetTextAlign(alignment);
        label->SetTabIndex(tabIndex);
        label->SetAccessibleName(meaning);
    };

    label_date->SetKind(LabelKind::ValueField);
    label_date->SetName("label_date");
    label_date->SetBounds(573, 19, 203, 32);
    label_date->SetFont(Font { forms::kMsUiGothic, 15.75f });
    label_date->SetText("date");
    label_date->SetTextAlign(HorizontalAlignment::Right);
    label_date->SetTabIndex(9);
    label_date->SetAccessibleName("現在の日時");

    valueField(label_stime, "label_stime", 62, HorizontalAlignment::Right, 10, "スタート時刻");
    valueField(label_ctime, "label_ctime", 106, HorizontalAlignment::Right, 11, "最後のカウント時刻");
    valueField(label_diftime, "label_diftime", 148, HorizontalAlignment::Center, 12, "かかった時間の合計");

    const auto caption = [](forms::Label* label, const char* name, int x, int y, int width, int height,
                             int tabIndex, const Font& font, const char* text) {
        label->SetName(name);
        label->SetBounds(x, y, width, height);
        label->SetFont(font);
        label->SetTabIndex(tabIndex);
        label->SetText(text);
        label->SetAutoSize(true);
    };
    const Font captionFont { forms::kMsUiGothic, 15.75f, FontStyle::Bold };
    caption(label1, "label1", 543, 65, 77, 21, 13, captionFont, "スタート");
    caption(label2, "label2", 544, 109, 76, 21, 14, captionFont, "カウント");
    caption(label3, "label3", 499, 151, 121, 21, 15, captionFont, "かかった時間");
    caption(label4, "label4", 438, 139, 54, 37, 16, Font { forms::kMsUiGothic, 27.75f }, "回");
    caption(label5, "label5", 64, 13, 445, 37, 17, Font { forms::kMsUiGothic, 27.75f, FontStyle::Italic },
        "トレルヴォ階段昇降カウンター");
    label5->SetForeColor(Color::Navy);

    pictureBox1->SetName("pictureBox1");
    pictureBox1->SetBounds(13, 75, 174, 283);
    pictureBox1->SetTabIndex(18);
    pictureBox1->SetTabStop(false);
    pictureBox1->SetAccessibleName("イラスト：階段を上る二人と応援するねこ");
    pictureBox1->SetImage(resources.GetObject("pictureBox1.Image"));

    valueField(label_avetime, "label_avetime", 191, HorizontalAlignment::Center, 19, "1回あたりの平均時間");

    caption(label6, "label6", 478, 195, 142, 21, 20, captionFont, "平均時間／回");
    caption(label7, "label7", 284, 344, 365, 19, 21, Font { forms::kMsUiGothic, 14.25f, FontStyle::Bold },
        "\u2190 \uFF2B\uFF0F\uFF22  スペース  キー で COUNT UP\uFF01");
    label7->SetForeColor(Color::RoyalBlue);

    // Both option buttons belong to the window, so they exclude each other.
    // The first is checked before its handler is hooked: no handler runs for
    // the initial selection.
    radioButton_soundon->SetName("radioButton_soundon");
    radioButton_soundon->SetBounds(648, 243, 133, 25);
    radioButton_soundon->SetFont(Font { forms::kMsUiGothic, 15.75f });
    radioButton_soundon->SetTabIndex(22);
    radioButton_soundon->SetTabStop(true);
    radioButton_soundon->SetText("カウント音on");
    radioButton_soundon->SetAutoSize(true);
    radioButton_soundon->SetChecked(true);
    radioButton_soundon->SetShortcutKey('O');
    radioButton_soundon->CheckedChanged = [this] { radioButton_soundon_CheckedChanged(); };

    radioButton_soundoff->SetName("radioButton_soundoff");
    radioButton_soundoff->SetBounds(648, 268, 134, 25);
    radioButton_soundoff->SetFont(Font { forms::kMsUiGothic, 15.75f });
    radioButton_soundoff->SetForeColor(SystemColors::ControlText);
    radioButton_soundoff->SetTabIndex(23);
    radioButton_soundoff->SetText("カウント音off");
    radioButton_soundoff->SetAutoSize(true);
    radioButton_soundoff->SetShortcutKey('F');
    radioButton_soundoff->CheckedChanged = [this] { radioButton_soundoff_CheckedChanged(); };

    label8->SetKind(LabelKind::Warning);
    label8->SetName("label8");
    label8->SetBounds(209, 286, 422, 43);
    label8->SetFont(Font { forms::kMsUiGothic, 20.25f, FontStyle::BoldItalic });
    label8->SetForeColor(SystemColors::ActiveCaptionText);
    label8->SetTabIndex(24);
    label8->SetText("フォーカスを戻してください !!");
    label8->SetTextAlign(HorizontalAlignment::Center);

    // Below everything else, hidden until the log cannot save; a screen
    // reader hears its text when it changes (see DeliverLogEvents).
    label_log->SetKind(LabelKind::ValueField);
    label_log->SetName("label_log");
    label_log->SetBounds(13, 369, 660, 22);
    label_log->SetFont(Font { forms::kMsUiGothic, 11.25f });
    label_log->SetBackColor(Color::LightYellow);
    label_log->SetForeColor(Color::Black);
    label_log->SetTabIndex(25);
    label_log->SetAccessibleName("記録の保存");
    label_log->SetVisible(false);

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
    // The focus-loss warning blinks: shown one tick, hidden the next.
    if (window_.focusWarningOn) {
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
    } else {
        textBox_kbinput->SetBackColor(Color::White);
    }

    const std::tm now = LocalTimeNow(ports_.clock);
    label_date->SetText(ClockText(now)); // an unchanged text does not redraw

    if (workout_.running) {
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
        const int countBefore = workout_.count;
        WorkoutTick(workout_, ports_, now);
        if (workout_.count != countBefore) {
            textBox_kbinput->Announce(std::to_string(workout_.count) + "回");
            LogCount();
        }
    }

    ClearKeyInput();
    DeliverLogEvents();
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
    return textBox_kbinput->Text();
}

void MainForm::ClearKeyInput()
{
    textBox_kbinput->SetText(""); // an empty box is left alone
}

// ---- The workout log ------------------------------------------------------

void MainForm::LogCount()
{
    if (log_ != nullptr)
        log_->Counted(RecordOfWorkout(workout_, ports_.clock, false));
}

void MainForm::LogStop()
{
    const WorkoutRecord record = RecordOfWorkout(workout_, ports_.clock, true);
    if (const std::optional<std::string> earlier = logStatus_.AwaitStop(record, StoppedAnnouncement()))
        textBox_kbinput->Announce(*earlier); // an earlier stop still waited: said now
    log_->Stopped(record);
}

void MainForm::DeliverLogEvents()
{
    if (log_ == nullptr)
        return;
    if (!logBegun_) {
        // The first tick comes after the first frame: a workout cut short
        // earlier is recovered now, never before the window shows.
        logBegun_ = true;
        log_->Begin();
    }
    const std::vector<LogEvent> events = log_->TakeEvents(std::chrono::steady_clock::now());
    if (events.empty())
        return;
    const std::string announcement = logStatus_.Take(events, log_->Location().journal, log_->UnsavedRows());
    label_log->SetText(logStatus_.Notice());
    label_log->SetVisible(!logStatus_.Notice().empty());
    if (!announcement.empty())
        textBox_kbinput->Announce(announcement);
}

void MainForm::ShowRecord()
{
    // A record window that was closed is made anew; one that is open comes
    // to the front.
    if (!record_ || !record_->IsOpen())
        record_ = std::make_unique<RecordForm>(log_->Files(), log_->Location(), ports_.clock);
    record_->SetTopMost(true); // above the counter, which stays on top
    record_->Show();
    record_->Activate();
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
