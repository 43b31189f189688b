#include "main_form.h"

#include "accessibility.h"
#include "button.h"
#include "component_resources.h"
#include "control_colors.h"
#include "icon_file.h"
#include "message_box.h"
#include "picture_box.h"
#include "platform_beep.h"
#include "platform_fonts.h"
#include "system_clock.h"
#include "system_colors.h"
#include "text_box.h"
#include "text_fit.h"
#include "texts.h"
#include "window_placement.h"
#include "workout_rules.h"

#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

namespace Trelvo_counter2 {

namespace {

// Design pixels; Qt's high-DPI scaling maps them to the screen.
void Place(QWidget* control, const char* name, int x, int y, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(x, y, width, height);
}

constexpr int kClientWidth = 789;

// A control that sizes itself to its text, from its fixed top left corner,
// but never past the window's right edge.
void AutoSize(QWidget* control)
{
    control->setProperty("AutoSize", true);
    const QSize wanted = control->sizeHint();
    control->resize(qMin(wanted.width(), kClientWidth - control->x()), wanted.height());
}

// An option button sizes its width to its text; its height stays that of
// the layout, so the two buttons stacked one under the other just touch.
void AutoSizeOption(QRadioButton* option)
{
    option->setProperty("AutoSize", true);
    option->resize(qMin(option->sizeHint().width(), kClientWidth - option->x()), option->height());
    FitText(option);
}

// The small inner margin a classic label keeps between its text and its edges.
constexpr int kLabelTextMargin = 3;

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

MainForm::MainForm()
    : MainForm(ProgramWorkout(), std::make_unique<SystemClock>(), std::make_unique<PlatformBeeper>())
{
}

MainForm::MainForm(WorkoutState& workout, std::unique_ptr<Clock> clock, std::unique_ptr<Beeper> beeper)
    : ownClock_(std::move(clock))
    , ownBeeper_(std::move(beeper))
    , workout_(workout)
    , ports_ { *this, *ownClock_, *ownBeeper_ }
{
    Build();
}

MainForm::MainForm(WorkoutState& workout, Clock& clock, Beeper& beeper)
    : workout_(workout)
    , ports_ { *this, clock, beeper }
{
    Build();
}

void MainForm::Build()
{
    InitializeComponent();
    setWindowTitle(QStringLiteral("Trelvo_counter_f"));
    connect(this, &Form::FormClosing, this, &MainForm::MainForm_FormClosing);
    connect(this, &Form::Deactivate, this, &MainForm::OnFormDeactivate);
    connect(this, &Form::Activated, this, &MainForm::Form_Activated);
    connect(textBox_kbinput, &TextBox::Leave, this, &MainForm::textBox_kbinput_Leave);
    connect(this, &Form::SessionGoesOn, this, &MainForm::MainForm_SessionGoesOn);
}

MainForm::~MainForm() = default;

void MainForm::InitializeComponent()
{
    const ComponentResourceManager resources(QStringLiteral("Trelvo_counter2.MainForm.resources"));
    InstallAccessibility();

    // The window's font before any control exists: a control inherits it
    // when made, and a text box lays out its text right then, so without it
    // the platform's default font would be looked up too.
    setFont(DesignFont(kMsUiGothic, 9));

    btn_start = new Button(this);
    textBox_count = new QLineEdit(this);
    btn_stop = new Button(this);
    btn_close = new Button(this);
    timer1 = new QTimer(this);
    textBox_kbinput = new TextBox(this);
    label_date = new QLabel(this);
    label_stime = new QLabel(this);
    label_ctime = new QLabel(this);
    label_diftime = new QLabel(this);
    label1 = new QLabel(this);
    label2 = new QLabel(this);
    label3 = new QLabel(this);
    label4 = new QLabel(this);
    label5 = new QLabel(this);
    pictureBox1 = new PictureBox(this);
    label_avetime = new QLabel(this);
    label6 = new QLabel(this);
    label7 = new QLabel(this);
    radioButton_soundon = new QRadioButton(this);
    radioButton_soundoff = new QRadioButton(this);
    label8 = new QLabel(this);

    // The keyboard focus lives in the input box. No button or option button
    // ever takes it: a click on them leaves the focus where it is, so the
    // press and the release reach the same control and the click completes.
    Place(btn_start, "btn_start", 207, 210, 110, 64);
    btn_start->setFont(DesignFont(kMsUiGothic, 20.25, false, true));
    btn_start->setFocusPolicy(Qt::NoFocus);
    btn_start->SetCaption(QStringLiteral("開始"));
    connect(btn_start, &Button::clicked, this, &MainForm::btn_start_Click);

    // Read-only, so its character limit of 4 would never apply; a QLineEdit
    // limit would cut even the program's own writes, so none is set.
    Place(textBox_count, "textBox_count", 206, 62, 228, 116);
    SetBackColor(textBox_count, SystemColors::GradientInactiveCaption);
    textBox_count->setFont(DesignFont(kMicrosoftSansSerif, 72));
    textBox_count->setFocusPolicy(Qt::NoFocus);
    textBox_count->setContextMenuPolicy(Qt::NoContextMenu);
    textBox_count->setReadOnly(true);
    textBox_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textBox_count->setAccessibleName(QStringLiteral("回数"));

    Place(btn_stop, "btn_stop", 355, 210, 110, 64);
    btn_stop->setFont(DesignFont(kMsUiGothic, 20.25, false, true));
    btn_stop->setFocusPolicy(Qt::NoFocus);
    btn_stop->SetCaption(QStringLiteral("停止"));
    connect(btn_stop, &Button::clicked, this, &MainForm::btn_stop_Click);

    Place(btn_close, "btn_close", 688, 332, 77, 42);
    btn_close->setFont(DesignFont(kMsUiGothic, 14.25));
    btn_close->setFocusPolicy(Qt::NoFocus);
    btn_close->SetCaption(QStringLiteral("閉じる"));
    connect(btn_close, &Button::clicked, this, &MainForm::btn_close_Click);

    // Ticks come only from the event loop, never during construction.
    timer1->setObjectName(QStringLiteral("timer1"));
    timer1->start();
    timer1->setInterval(300);
    connect(timer1, &QTimer::timeout, this, &MainForm::timer1_Tick);

    Place(textBox_kbinput, "textBox_kbinput", 206, 340, 75, 26);
    textBox_kbinput->setFont(DesignFont(kMsUiGothic, 14.25));
    textBox_kbinput->setAttribute(Qt::WA_InputMethodEnabled, false);
    textBox_kbinput->setMaxLength(16); // only the user types here
    textBox_kbinput->setFocusPolicy(Qt::StrongFocus);
    // Undo, paste and the like serve nobody counting with the space bar, and
    // an open menu would take the keys meant for counting.
    textBox_kbinput->setContextMenuPolicy(Qt::NoContextMenu);
    textBox_kbinput->setAccessibleName(QStringLiteral("スペースキー入力"));

    const auto valueField = [](QLabel* label, const char* name, int y, Qt::Alignment alignment,
                                const QString& meaning) {
        MarkValueField(label); // before anything asks the label about itself
        Place(label, name, 624, y, 153, 32);
        label->setContentsMargins(kLabelTextMargin, 0, kLabelTextMargin, 0);
        SetBackColor(label, SystemColors::GradientInactiveCaption);
        label->setFont(DesignFont(kMsUiGothic, 15.75));
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setAccessibleName(meaning);
    };

    MarkValueField(label_date);
    Place(label_date, "label_date", 573, 19, 203, 32);
    label_date->setContentsMargins(kLabelTextMargin, 0, kLabelTextMargin, 0);
    label_date->setFont(DesignFont(kMsUiGothic, 15.75));
    label_date->setText(QStringLiteral("date"));
    label_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_date->setAccessibleName(QStringLiteral("現在の日時"));
    // Opaque in the window's own colour, so its once-a-second change repaints
    // the label alone and not the window behind it.
    label_date->setAutoFillBackground(true);

    valueField(label_stime, "label_stime", 62, Qt::AlignRight, QStringLiteral("スタート時刻"));
    valueField(label_ctime, "label_ctime", 106, Qt::AlignRight, QStringLiteral("最後のカウント時刻"));
    valueField(label_diftime, "label_diftime", 148, Qt::AlignHCenter, QStringLiteral("かかった時間の合計"));

    const auto caption = [](QLabel* label, const char* name, int x, int y, int width, int height,
                             const QFont& font, const QString& text) {
        Place(label, name, x, y, width, height);
        label->setFont(font);
        label->setText(text);
        AutoSize(label);
    };
    const QFont captionFont = DesignFont(kMsUiGothic, 15.75, true);
    caption(label1, "label1", 543, 65, 77, 21, captionFont, QStringLiteral("スタート"));
    caption(label2, "label2", 544, 109, 76, 21, captionFont, QStringLiteral("カウント"));
    caption(label3, "label3", 499, 151, 121, 21, captionFont, QStringLiteral("かかった時間"));
    caption(label4, "label4", 438, 139, 54, 37, DesignFont(kMsUiGothic, 27.75), QStringLiteral("回"));
    caption(label5, "label5", 64, 13, 445, 37, DesignFont(kMsUiGothic, 27.75, false, true),
        QStringLiteral("トレルヴォ階段昇降カウンター"));
    SetForeColor(label5, Color::Navy);

    Place(pictureBox1, "pictureBox1", 13, 75, 174, 283);
    pictureBox1->setAccessibleName(QStringLiteral("イラスト：階段を上る二人と応援するねこ"));
    pictureBox1->LoadImageWhenShown(resources.Path(QStringLiteral("pictureBox1.Image")));

    valueField(label_avetime, "label_avetime", 191, Qt::AlignHCenter, QStringLiteral("1回あたりの平均時間"));

    caption(label6, "label6", 478, 195, 142, 21, captionFont, QStringLiteral("平均時間／回"));
    caption(label7, "label7", 284, 344, 365, 19, DesignFont(kMsUiGothic, 14.25, true),
        QStringLiteral("\u2190 \uFF2B\uFF0F\uFF22  スペース  キー で COUNT UP\uFF01"));
    SetForeColor(label7, Color::RoyalBlue);

    // Both option buttons are children of the window, so they exclude each
    // other. The first is checked before its handler is hooked: no handler
    // runs for the initial selection.
    Place(radioButton_soundon, "radioButton_soundon", 648, 243, 133, 25);
    radioButton_soundon->setFont(DesignFont(kMsUiGothic, 15.75));
    radioButton_soundon->setFocusPolicy(Qt::TabFocus); // a tab stop, but never focused by a click
    radioButton_soundon->setText(QStringLiteral("カウント音on"));
    radioButton_soundon->setChecked(true);
    AutoSizeOption(radioButton_soundon);
    connect(radioButton_soundon, &QRadioButton::toggled, this, &MainForm::radioButton_soundon_CheckedChanged);

    Place(radioButton_soundoff, "radioButton_soundoff", 648, 268, 134, 25);
    radioButton_soundoff->setFont(DesignFont(kMsUiGothic, 15.75));
    SetForeColor(radioButton_soundoff, SystemColors::ControlText);
    radioButton_soundoff->setFocusPolicy(Qt::TabFocus);
    radioButton_soundoff->setText(QStringLiteral("カウント音off"));
    AutoSizeOption(radioButton_soundoff);
    connect(radioButton_soundoff, &QRadioButton::toggled, this, &MainForm::radioButton_soundoff_CheckedChanged);

    MarkWarning(label8);
    Place(label8, "label8", 209, 286, 422, 43);
    label8->setFont(DesignFont(kMsUiGothic, 20.25, true, true));
    SetForeColor(label8, SystemColors::ActiveCaptionText);
    label8->setText(QStringLiteral("フォーカスを戻してください !!"));
    label8->setAlignment(Qt::AlignCenter);

    // The window itself.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, SystemColors::GradientActiveCaption);
    setPalette(windowPalette);
    setAutoFillBackground(true);
    setFixedSize(789, 393);
    setTabOrder(textBox_kbinput, radioButton_soundon);
    setTabOrder(radioButton_soundon, radioButton_soundoff);

    // A fixed-size window: its title bar offers no maximise button, which
    // could only do nothing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(QPixmap::fromImage(ReadIconImage(resources.Path(QStringLiteral("$this.Icon"))))));
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MainForm"));
    CentreOnScreen(this);
}

// ---- The 300 ms tick -------------------------------------------------------

void MainForm::timer1_Tick()
{
    // The focus-loss warning blinks: shown one tick, hidden the next.
    if (workout_.formfocus2 == 1) {
        if (workout_.flag2 == 1) {
            workout_.flag2 = 0;
            SetBackColor(textBox_kbinput, Color::Pink);
            SetBackColor(label8, Color::Yellow);
            SetForeColor(label8, Color::Red);
        } else {
            workout_.flag2 = 1;
            SetBackColor(textBox_kbinput, Color::Yellow);
            SetBackColor(label8, SystemColors::GradientActiveCaption);
            SetForeColor(label8, SystemColors::GradientActiveCaption);
        }
    } else {
        SetBackColor(textBox_kbinput, Color::White);
    }

    const std::tm now = LocalTimeNow(ports_.clock);
    const QString clockText = FromUtf8(ClockText(now));
    const bool widthMayChange = clockText.size() != label_date->text().size();
    label_date->setText(clockText); // an unchanged text does not repaint
    if (widthMayChange)
        FitText(label_date);

    if (workout_.start1 == 1) {
        if (workout_.flag1 == 0) {
            workout_.flag1 = 1;
            btn_start->SetText(QStringLiteral("Fight!"));
            SetBackColor(btn_start, Color::LightYellow);
            SetForeColor(btn_start, Color::Orange);
        } else {
            workout_.flag1 = 0;
            btn_start->SetText(QString());
            SetBackColor(btn_start, Color::White);
        }
        WorkoutTick(workout_, ports_, now);
    }

    clear_textBox_kbinput();
}

// ---- Buttons ---------------------------------------------------------------

void MainForm::btn_start_Click()
{
    StartWorkout(workout_, ports_);
    FocusInput();
}

void MainForm::btn_stop_Click()
{
    SetBackColor(btn_start, Color::White);
    SetForeColor(btn_start, Color::Black);
    btn_start->SetText(QStringLiteral("開始"));
    StopWorkout(workout_, ports_);
    FocusInput();
}

void MainForm::btn_close_Click()
{
    if (workout_.start1 == 0 || workout_.count1 == 0) {
        workout_.formfocus1 = 1;
        close();
        return;
    }
    ShowClosingGuard();
}

// ---- Closing guard ---------------------------------------------------------

void MainForm::MainForm_FormClosing(FormClosingEventArgs& e)
{
    if (closingGuardShown_) {
        // The refusal is on screen already; one box is enough.
        e.Cancel = true;
        return;
    }
    if (!CheckCondition(workout_)) {
        e.Cancel = true;
        ShowClosingGuard();
    }
}

void MainForm::MainForm_SessionGoesOn()
{
    // The closing guard let the session end and readied the window for its
    // close; the session went on instead, so a later loss of focus warns again.
    workout_.formfocus1 = 0;
}

void MainForm::ShowClosingGuard()
{
    workout_.formfocus1 = 1; // our own box takes the focus: no warning for that
    closingGuardShown_ = true;
    ShowMessage(this, kClosingGuardText, kClosingGuardCaption);
    closingGuardShown_ = false;
    FocusInput();
    workout_.formfocus1 = 0;
}

// ---- Focus -----------------------------------------------------------------

void MainForm::OnFormDeactivate()
{
    if (workout_.formfocus1 != 1) {
        SetBackColor(textBox_kbinput, Color::Pink);
        const bool starts = workout_.formfocus2 != 1;
        workout_.formfocus2 = 1;
        if (starts)
            AnnounceWarning(label8, true);
    }
}

void MainForm::Form_Activated()
{
    SetBackColor(label8, SystemColors::GradientActiveCaption);
    SetForeColor(label8, SystemColors::GradientActiveCaption);
    SetBackColor(textBox_kbinput, Color::White);
    const bool ends = workout_.formfocus2 == 1;
    workout_.formfocus2 = 0;
    if (ends)
        AnnounceWarning(label8, false);
}

void MainForm::textBox_kbinput_Leave()
{
    FocusInput();
    SetBackColor(textBox_kbinput, Color::White);
}

void MainForm::FocusInput()
{
    textBox_kbinput->setFocus(Qt::OtherFocusReason);
}

// ---- Sound option ----------------------------------------------------------

void MainForm::radioButton_soundon_CheckedChanged()
{
    if (workout_.sound1 == 0) {
        radioButton_soundoff->setChecked(false);
        workout_.sound1 = 1;
    }
    radioButton_soundon->setFocusPolicy(Qt::NoFocus); // drops its tab stop
    FocusInput();
}

void MainForm::radioButton_soundoff_CheckedChanged()
{
    if (workout_.sound1 == 1) {
        radioButton_soundon->setChecked(false);
        workout_.sound1 = 0;
    }
    radioButton_soundoff->setFocusPolicy(Qt::NoFocus);
    FocusInput();
}

// ---- The rules' outputs ----------------------------------------------------

namespace {

template <typename Control>
void ShowWhole(Control* control, const std::string& text)
{
    control->setText(FromUtf8(text));
    FitText(control);
}

} // namespace

void MainForm::set_textBox_count(const std::string& text) { ShowWhole(textBox_count, text); }
void MainForm::set_label_stime(const std::string& text) { ShowWhole(label_stime, text); }
void MainForm::set_label_ctime(const std::string& text) { ShowWhole(label_ctime, text); }
void MainForm::set_label_diftime(const std::string& text) { ShowWhole(label_diftime, text); }
void MainForm::set_label_avetime(const std::string& text) { ShowWhole(label_avetime, text); }

std::string MainForm::get_textBox_kbinput() const
{
    return textBox_kbinput->text().toStdString();
}

void MainForm::clear_textBox_kbinput()
{
    // setText, unlike clear(), also drops the box's undo history, which
    // would otherwise grow with every key typed for as long as the program runs.
    if (!textBox_kbinput->text().isEmpty())
        textBox_kbinput->setText(QString());
}

} // namespace Trelvo_counter2
