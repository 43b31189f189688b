#include "record_form.h"

#include "chart_painting.h"
#include "forms/shell.h"
#include "log_messages.h"
#include "texts.h"

#include <algorithm>
#include <cmath>

namespace Trelvo_counter2 {

using forms::Color;
using forms::Font;
using forms::FontStyle;
using forms::HorizontalAlignment;
using forms::LabelKind;
namespace SystemColors = forms::SystemColors;

namespace {

constexpr forms::Size kInitialSize { 760, 600 };
constexpr int kMargin = 12;
constexpr int kFigureRow = 30;
constexpr int kCaptionWidth = 150;
constexpr int kValueWidth = 170;
constexpr int kListHeight = 150;
constexpr int kButtonHeight = 34;
constexpr int kNoticeHeight = 22;
// Two columns of figures, each caption and value whole, and the margins.
constexpr int kFigureColumn = kCaptionWidth + 8 + kValueWidth;
constexpr forms::Size kMinimumSize { kMargin + kFigureColumn + 2 * kMargin + kFigureColumn + kMargin, 480 };

const Font kCaptionFont { forms::kMsUiGothic, 12, FontStyle::Bold };
const Font kValueFont { forms::kMsUiGothic, 12 };

const char* const kFigureCaptions[] = { "今日", "今週", "今月", "合計", "1日の最多", "1回の運動での最多", "連続日数" };

std::string ListDate(const WorkoutRecord& row)
{
    return std::to_string(row.year) + '/' + std::to_string(row.month) + '/' + std::to_string(row.day)
        + (row.stopped ? "" : "（途中）");
}

std::tm TimeOf(int hour, int minute, int second)
{
    std::tm t {};
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

} // namespace

RecordForm::RecordForm(LogFiles& files, LogLocation location, Clock& clock)
    : clock_(clock)
    , files_(files)
    , location_(std::move(location))
    , reader_(files, location_.logFile, kWatchInterval)
{
    InitializeComponent();
    Peer().SetText(kTitle);
    Resize = [this] { LayOut(); };
    ShowRows({});
}

RecordForm::~RecordForm()
{
    Dispose();
}

CivilDate RecordForm::Today() const
{
    const std::tm now = LocalTimeNow(clock_);
    return { now.tm_year + 1900, now.tm_mon + 1, now.tm_mday };
}

void RecordForm::InitializeComponent()
{
    forms::FormPeer& window = Peer();
    window.SetFont(Font { forms::kMsUiGothic, 9 });

    int tabIndex = 0;
    for (const char* caption : kFigureCaptions) {
        Figure figure;
        figure.caption = &window.NewLabel();
        figure.caption->SetFont(kCaptionFont);
        figure.caption->SetText(caption);
        figure.caption->SetTextAlign(HorizontalAlignment::Right);
        figure.caption->SetTabIndex(tabIndex++);
        figure.value = &window.NewLabel();
        // Named by its caption and read by its value, as the counter's fields.
        figure.value->SetKind(LabelKind::ValueField);
        figure.value->SetFont(kValueFont);
        figure.value->SetBackColor(SystemColors::GradientInactiveCaption);
        figure.value->SetTextAlign(HorizontalAlignment::Right);
        figure.value->SetAccessibleName(caption);
        figure.value->SetTabIndex(tabIndex++);
        figures_.push_back(figure);
    }

    radioButton_weeks = &window.NewRadioButton();
    radioButton_weeks->SetName("radioButton_weeks");
    radioButton_weeks->SetFont(kValueFont);
    radioButton_weeks->SetText(RangeName(ChartRange::EightWeeks));
    radioButton_weeks->SetTabIndex(tabIndex++);
    radioButton_weeks->SetTabStop(true);
    radioButton_weeks->SetChecked(true);
    radioButton_weeks->CheckedChanged = [this] { Range_CheckedChanged(); };

    radioButton_year = &window.NewRadioButton();
    radioButton_year->SetName("radioButton_year");
    radioButton_year->SetFont(kValueFont);
    radioButton_year->SetText(RangeName(ChartRange::OneYear));
    radioButton_year->SetTabIndex(tabIndex++);
    radioButton_year->CheckedChanged = [this] { Range_CheckedChanged(); };

    chart1 = &window.NewDrawingSurface();
    chart1->SetName("chart1");
    chart1->SetAccessibleName("グラフ");
    chart1->SetTabIndex(tabIndex++);
    chart1->SetTabStop(true); // its summary is read when it has the keyboard
    chart1->Paint = [this](forms::Painter& painter, forms::Size size) { PaintChart(painter, size, chart_); };

    listView_workouts = &window.NewListView();
    listView_workouts->SetName("listView_workouts");
    listView_workouts->SetAccessibleName("運動の一覧");
    listView_workouts->SetTabIndex(tabIndex++);
    listView_workouts->SetTabStop(true);
    listView_workouts->SetColumns({
        { "日付", 150 },
        { "開始時刻", 140, HorizontalAlignment::Right },
        { "回数", 70, HorizontalAlignment::Right },
        { "かかった時間", 140, HorizontalAlignment::Right },
        { "平均時間／回", 120, HorizontalAlignment::Right },
    });

    // Shown only while the log cannot be read, under the list.
    label_notice = &window.NewLabel();
    label_notice->SetName("label_notice");
    label_notice->SetKind(LabelKind::ValueField);
    label_notice->SetFont(Font { forms::kMsUiGothic, 11.25f });
    label_notice->SetBackColor(Color::LightYellow);
    label_notice->SetForeColor(Color::Black);
    label_notice->SetAccessibleName("記録の読み込み");
    label_notice->SetTabIndex(tabIndex++);
    label_notice->SetVisible(false);

    btn_export = &window.NewButton();
    btn_export->SetName("btn_export");
    btn_export->SetFont(Font { forms::kMsUiGothic, 12 });
    btn_export->SetCaption("CSVに保存…");
    btn_export->SetTabIndex(tabIndex++);
    btn_export->SetTabStop(true);
    btn_export->SetShortcutKey('S');
    btn_export->Click = [this] { btn_export_Click(); };

    btn_folder = &window.NewButton();
    btn_folder->SetName("btn_folder");
    btn_folder->SetFont(Font { forms::kMsUiGothic, 12 });
    btn_folder->SetCaption("フォルダーを開く");
    btn_folder->SetTabIndex(tabIndex++);
    btn_folder->SetTabStop(true);
    btn_folder->SetShortcutKey('F');
    btn_folder->Click = [this] { btn_folder_Click(); };

    btn_close = &window.NewButton();
    btn_close->SetName("btn_close");
    btn_close->SetFont(Font { forms::kMsUiGothic, 12 });
    btn_close->SetCaption("閉じる");
    btn_close->SetTabIndex(tabIndex++);
    btn_close->SetTabStop(true);
    btn_close->SetShortcutKey('C');
    btn_close->Click = [this] { btn_close_Click(); };

    // Takes what the log's reader has read, and notices a new day.
    timer1 = &window.NewTimer();
    timer1->SetInterval(250);
    timer1->Tick = [this] { timer1_Tick(); };
    timer1->SetEnabled(true);

    window.SetBackColor(SystemColors::GradientActiveCaption);
    window.SetResizableClientSize(kInitialSize, kMinimumSize);
    window.UseDialogKeys();
    Cancel = [this] { Close(); };
    window.SetName("RecordForm");
    window.CenterOnScreen();
    LayOut();
}

void RecordForm::LayOut()
{
    const forms::Size size = Peer().ClientSize();
    const int width = std::max(size.Width, kMinimumSize.Width);
    const int height = std::max(size.Height, kMinimumSize.Height);
    // The figures in two columns.
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        const int x = kMargin + column * (kFigureColumn + 2 * kMargin);
        const int y = kMargin + row * kFigureRow;
        figures_[i].caption->SetBounds(x, y + 3, kCaptionWidth, kFigureRow - 6);
        figures_[i].value->SetBounds(x + kFigureColumn - kValueWidth, y + 2, kValueWidth, kFigureRow - 4);
    }
    const int rangeY = kMargin + 4 * kFigureRow + 4;
    radioButton_weeks->SetBounds(kMargin, rangeY, 100, 24);
    radioButton_year->SetBounds(kMargin + 110, rangeY, 100, 24);
    const int chartY = rangeY + 30;
    const int buttonY = height - kMargin - kButtonHeight;
    const int noticeY = buttonY - (readOutcome_.Ok() ? 0 : kNoticeHeight + 6);
    const int listY = noticeY - 8 - kListHeight;
    chart1->SetBounds(kMargin, chartY, width - 2 * kMargin, std::max(80, listY - 8 - chartY));
    listView_workouts->SetBounds(kMargin, listY, width - 2 * kMargin, kListHeight);
    label_notice->SetBounds(kMargin, noticeY, width - 2 * kMargin, kNoticeHeight);
    btn_close->SetBounds(width - kMargin - 100, buttonY, 100, kButtonHeight);
    btn_export->SetBounds(kMargin, buttonY, 150, kButtonHeight);
    btn_folder->SetBounds(kMargin + 150 + 8, buttonY, 170, kButtonHeight);
    chart1->Invalidate();
}

void RecordForm::timer1_Tick()
{
    if (auto outcome = reader_.TakeOutcome())
        ShowReadOutcome(*outcome);
    if (auto rows = reader_.TakeRows())
        ShowRows(std::move(*rows));
    else if (Today() != shownToday_)
        ShowRows(std::move(rows_)); // past midnight: today's figures start again
}

void RecordForm::ShowRows(std::vector<WorkoutRecord> rows)
{
    rows_ = std::move(rows);
    shownToday_ = Today();
    const RecordFigures figures = FiguresOf(rows_, shownToday_);
    const std::string* values[] = { &figures.today, &figures.thisWeek, &figures.thisMonth, &figures.total,
        &figures.bestDay, &figures.bestWorkout, &figures.streak };
    for (std::size_t i = 0; i < figures_.size(); ++i)
        figures_[i].value->SetText(*values[i]);

    std::vector<std::vector<std::string>> list;
    list.reserve(rows_.size());
    for (const std::size_t i : NewestFirst(rows_)) {
        const WorkoutRecord& row = rows_[i];
        list.push_back({ ListDate(row), TimeOfDayText(TimeOf(row.startHour, row.startMinute, row.startSecond)),
            std::to_string(row.count), DurationText(row.elapsedSeconds), AverageText(row.elapsedSeconds, row.count) });
    }
    listView_workouts->SetRows(std::move(list));
    ShowChart();
}

// A log that is there and cannot be read is told, so that the figures it
// leaves (none, or those read before) are not taken for the record.
void RecordForm::ShowReadOutcome(const LogOutcome& outcome)
{
    readOutcome_ = outcome;
    label_notice->SetText(outcome.Ok() ? std::string() : LogReadFailureText(location_.logFile, outcome));
    label_notice->SetVisible(!outcome.Ok());
    LayOut();
}

void RecordForm::ShowChart()
{
    chart_ = ChartOf(rows_, shownToday_, radioButton_year->Checked() ? ChartRange::OneYear : ChartRange::EightWeeks);
    chart1->SetDescription(chart_.description);
    chart1->Invalidate();
}

void RecordForm::Range_CheckedChanged()
{
    ShowChart();
}

void RecordForm::btn_close_Click()
{
    Close();
}

// The rows shown, which are the log's, in the log's own format: a spreadsheet
// opens the copy as it opens the log.
void RecordForm::btn_export_Click()
{
    // What was read is not the log while the log cannot be read.
    if (!readOutcome_.Ok()) {
        forms::MessageBox::Show(*this, ExportUnreadableText(location_.logFile, readOutcome_), kTitle);
        return;
    }
    const auto path = forms::SaveFileDialog::Show(*this, { "CSVに保存", ExportFileName(Today()), "CSV", "csv" });
    if (!path)
        return;
    // Not over the log or its journal: the copy holds only the rows read,
    // and the counter may be writing to them.
    if (files_.SameFile(*path, location_.logFile) || files_.SameFile(*path, location_.journal)) {
        forms::MessageBox::Show(*this, kExportOverLogText, kTitle);
        return;
    }
    const LogOutcome outcome = files_.ReplaceDurably(*path, LogFileText(rows_), LogFiles::Readers::AsUsual);
    if (!outcome.Ok())
        forms::MessageBox::Show(*this, ExportFailureText(*path, outcome), kTitle);
}

void RecordForm::btn_folder_Click()
{
    // A log not written yet has no folder yet: it is made, as the log would make it.
    if (!files_.MakeFolder(location_.folder).Ok() || !forms::OpenFolder(location_.folder))
        forms::MessageBox::Show(*this, "フォルダーを開けませんでした（" + location_.folder + "）", kTitle);
}

// Bars of repetitions against the left axis (回), the pace as a line against
// the right one (秒/回), dates under the axis, today's bar in its own colour.

} // namespace Trelvo_counter2
