#include "record_form.h"

#include "chart_painting.h"
#include "settings/effort.h"
#include "forms/shell.h"
#include "log/log_messages.h"
#include "counting/texts.h"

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

constexpr int kMargin = 12;
constexpr int kFigureRow = 30;
// The figures in two blocks. On the left the repetitions of today, this
// week, this month and in all, short captions with room for today against
// the goal, and the calories beside the first three; on the right the
// bests, the streak, the days at the goal and the week's effort.
constexpr int kPeriodCaptionWidth = 44;
constexpr int kPeriodValueWidth = 290;
constexpr int kKcalWidth = 96;
constexpr int kCaptionWidth = 150;
constexpr int kValueWidth = 200;
constexpr int kPeriodFigures = 4;
constexpr int kFigureRows = 5;
constexpr int kListHeight = 150;
constexpr int kButtonHeight = 34;
constexpr int kNoticeHeight = 22;
constexpr int kPeriodBlock = kPeriodCaptionWidth + 8 + kPeriodValueWidth + 6 + kKcalWidth;
constexpr int kRecordBlock = kCaptionWidth + 8 + kValueWidth;
// Both blocks whole, and the margins; below the figures, room for the chart.
constexpr forms::Size kMinimumSize { kMargin + kPeriodBlock + 2 * kMargin + kRecordBlock + kMargin,
    480 + (kFigureRows - 4) * kFigureRow };
constexpr forms::Size kInitialSize { kMinimumSize.Width + 20, 600 + (kFigureRows - 4) * kFigureRow };

const Font kCaptionFont { forms::kMsUiGothic, 12, FontStyle::Bold };
const Font kValueFont { forms::kMsUiGothic, 12 };

const char* const kFigureCaptions[] = { "今日", "今週", "今月", "合計", "1日の最多", "1回の運動での最多", "連続日数",
    "今月の目標達成", "今週の運動量" };
const char* const kKcalNames[] = { "今日の消費カロリー", "今週の消費カロリー", "今月の消費カロリー" };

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

RecordForm::RecordForm(
    FileSystem& files, LogLocation location, Clock& clock, SettingsInForce* settings, BackgroundWork& work)
    : clock_(clock)
    , settings_(settings != nullptr ? *settings : ownSettings_)
    , files_(files)
    , location_(std::move(location))
    , reader_(files, location_.logFile, kWatchInterval, work)
    , editor_(files, location_, work)
    , exporting_(work)
    , makingFolder_(work)
{
    InitializeComponent();
    Peer().SetText(kTitle);
    Resize = [this] { LayOut(); };
    // Its settings window goes with it.
    FormClosing = [this](forms::FormClosingEventArgs&) {
        SettingsForm::CloseOwned(settingsForm_);
        if (closingSettings_)
            closingSettings_();
    };
    ShowRows({});
}

RecordForm::~RecordForm()
{
    settingsForm_.reset();
    Dispose();
}

std::vector<WorkoutRecord> RecordForm::RowsCounted() const
{
    std::vector<WorkoutRecord> rows = rows_;
    if (shownRunning_)
        rows.push_back(*shownRunning_);
    return rows;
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

    // The controls are placed by LayOut, at every size of the window; the
    // order they are made in is the order Tab takes.
    int tabIndex = 0;
    for (const char* caption : kFigureCaptions) {
        Figure figure;
        figure.caption = &NewLabel({ .font = kCaptionFont, .tabIndex = tabIndex++, .text = caption,
            .align = HorizontalAlignment::Right });
        // Named by its caption and read by its value, as the counter's fields.
        figure.value = &NewLabel({ .kind = LabelKind::ValueField, .back = SystemColors::GradientInactiveCaption,
            .font = kValueFont, .tabIndex = tabIndex++, .align = HorizontalAlignment::Right,
            .accessibleName = caption });
        figures_.push_back(figure);
        // The period's calories right after its repetitions, for Tab and a
        // screen reader as for the eye; hidden until there is a weight.
        if (figures_.size() <= std::size(kKcalNames))
            kcal_.push_back(&NewLabel({ .kind = LabelKind::ValueField, .back = SystemColors::GradientInactiveCaption,
                .font = kValueFont, .tabIndex = tabIndex++, .align = HorizontalAlignment::Right,
                .accessibleName = kKcalNames[kcal_.size()], .visible = false }));
    }

    // Under the week's effort, what it counts, read right after it.
    label_weekEffortNote = &NewLabel({ .name = "label_weekEffortNote", .font = Font { forms::kMsUiGothic, 9 },
        .tabIndex = tabIndex++, .text = kWeekEffortNote, .align = HorizontalAlignment::Right });

    radioButton_weeks = &NewRadioButton({ .name = "radioButton_weeks", .font = kValueFont, .tabIndex = tabIndex++,
        .tabStop = true, .text = RangeName(ChartRange::EightWeeks), .checked = true,
        .focusOnClick = true, .checkedChanged = [this] { Range_CheckedChanged(); } });
    radioButton_year = &NewRadioButton({ .name = "radioButton_year", .font = kValueFont, .tabIndex = tabIndex++,
        .text = RangeName(ChartRange::OneYear), .focusOnClick = true,
        .checkedChanged = [this] { Range_CheckedChanged(); } });

    // A tab stop: its summary is read when it has the keyboard.
    chart1 = &NewDrawingSurface({ .name = "chart1", .accessibleName = "グラフ", .tabIndex = tabIndex++,
        .tabStop = true,
        .paint = [this](forms::Painter& painter, forms::Size size) { PaintChart(painter, size, chart_); } });

    listView_workouts = &NewListView({ .name = "listView_workouts", .accessibleName = "運動の一覧",
        .tabIndex = tabIndex++, .tabStop = true,
        .columns = {
            { "日付", 150 },
            { "開始時刻", 140, HorizontalAlignment::Right },
            { "回数", 70, HorizontalAlignment::Right },
            { "かかった時間", 140, HorizontalAlignment::Right },
            { "平均時間／回", 120, HorizontalAlignment::Right },
            { "メッツ", 70, HorizontalAlignment::Right },
            { "kcal", 70, HorizontalAlignment::Right },
        } });

    listView_workouts->AddRowMenuItem(
        kDeleteItem, [this](std::size_t row) { DeleteWorkout(row); }, [this](std::size_t row) { return CanDelete(row); });
    listView_workouts->AddRowMenuItem(
        kPutBackItem, [this](std::size_t) { PutBackWorkout(); },
        [this](std::size_t) { return editor_.CanRestore() && !editor_.Busy(); });
    listView_workouts->DeletePressed = [this](std::size_t row) { DeleteWorkout(row); };
    window.AddControlKey('Z', [this] { PutBackWorkout(); });

    // Shown only while the log cannot be read, under the list.
    label_notice = &NewLabel({ .kind = LabelKind::ValueField, .name = "label_notice", .back = Color::LightYellow,
        .fore = Color::Black, .font = Font { forms::kMsUiGothic, 11.25f }, .tabIndex = tabIndex++,
        .accessibleName = "記録の読み込み", .visible = false });

    const Font buttonFont { forms::kMsUiGothic, 12 };
    btn_export = &NewButton({ .name = "btn_export", .font = buttonFont, .tabIndex = tabIndex++, .tabStop = true,
        .caption = "CSVに保存…", .key = 'S', .click = [this] { btn_export_Click(); } });
    btn_folder = &NewButton({ .name = "btn_folder", .font = buttonFont, .tabIndex = tabIndex++, .tabStop = true,
        .caption = "フォルダーを開く", .key = 'F', .click = [this] { btn_folder_Click(); } });
    // The counter's own key for 設定, Alt+E, is this button's here.
    btn_settings = &NewButton({ .name = "btn_settings", .font = buttonFont, .tabIndex = tabIndex++, .tabStop = true,
        .caption = "設定…", .key = 'E', .click = [this] { btn_settings_Click(); } });
    // Greyed until there is a delete to take back; then Tab reaches it, and
    // Alt+U and Ctrl+Z press it from anywhere in the window.
    btn_putBack = &NewButton({ .name = "btn_putBack", .font = buttonFont, .tabIndex = tabIndex++, .tabStop = true,
        .caption = kPutBackCaption, .key = 'U', .click = [this] { PutBackWorkout(); } });
    btn_putBack->SetEnabled(false);
    btn_close = &NewButton({ .name = "btn_close", .font = buttonFont, .tabIndex = tabIndex++, .tabStop = true,
        .caption = "閉じる", .key = 'C', .click = [this] { btn_close_Click(); } });

    // Takes what the log's reader has read, and notices a new day.
    timer1 = &NewTimer({ .interval = 250, .tick = [this] { timer1_Tick(); } });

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
    // The figures in their two blocks.
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const bool period = i < kPeriodFigures;
        const int row = static_cast<int>(period ? i : i - kPeriodFigures);
        const int x = period ? kMargin : kMargin + kPeriodBlock + 2 * kMargin;
        const int y = kMargin + row * kFigureRow;
        const int captionWidth = period ? kPeriodCaptionWidth : kCaptionWidth;
        const int valueWidth = period ? kPeriodValueWidth : kValueWidth;
        figures_[i].caption->SetBounds(x, y + 3, captionWidth, kFigureRow - 6);
        figures_[i].value->SetBounds(x + captionWidth + 8, y + 2, valueWidth, kFigureRow - 4);
        if (i < kcal_.size())
            kcal_[i]->SetBounds(x + captionWidth + 8 + valueWidth + 6, y + 2, kKcalWidth, kFigureRow - 4);
    }
    const int rangeY = kMargin + kFigureRows * kFigureRow + 4;
    // Under the right block's last figure, the week's effort, at its right edge.
    label_weekEffortNote->SetBounds(kMargin + kPeriodBlock + 2 * kMargin, rangeY - 2, kRecordBlock, 20);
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
    btn_settings->SetBounds(kMargin + 150 + 8 + 170 + 8, buttonY, 100, kButtonHeight);
    btn_putBack->SetBounds(kMargin + 150 + 8 + 170 + 8 + 100 + 8, buttonY, 120, kButtonHeight);
    chart1->Invalidate();
}

// Every row of the list may go, a workout cut short by a crash (（途中）)
// too: a running workout is in its counter's journal, never in the log.
bool RecordForm::CanDelete(std::size_t listRow) const
{
    return listRow < listOrder_.size() && !editor_.Busy();
}

void RecordForm::DeleteWorkout(std::size_t listRow)
{
    if (!CanDelete(listRow))
        return;
    const WorkoutRecord row = rows_[listOrder_[listRow]];
    if (!forms::MessageBox::AskYesNo(*this, DeleteQuestionText(row), kTitle))
        return;
    editor_.Delete(row); // off the window's thread; told at a tick
}

void RecordForm::PutBackWorkout()
{
    editor_.Restore();
}

void RecordForm::ShowEditResult(const LogEditResult& result)
{
    const bool deleted = result.kind == LogEditResult::Kind::Deleted;
    ShowPutBack();
    if (!result.outcome.Ok()) {
        forms::MessageBox::Show(*this,
            deleted ? DeleteFailureText(result.file, result.outcome) : RestoreFailureText(result.file, result.outcome),
            kTitle);
        return;
    }
    listView_workouts->Announce(deleted ? kDeletedAnnouncement : kPutBackAnnouncement);
    // Shown at once; the reader's next look at the log brings the same.
    std::vector<WorkoutRecord> rows = rows_;
    if (deleted) {
        if (const auto it = std::find(rows.begin(), rows.end(), result.row); it != rows.end())
            rows.erase(it);
    } else {
        rows.push_back(result.row);
    }
    ShowRows(std::move(rows));
}

void RecordForm::timer1_Tick()
{
    PumpCore();
}

void RecordForm::PumpCore()
{
    if (auto result = editor_.TakeResult())
        ShowEditResult(*result);
    if (auto exported = exporting_.Take())
        ShowExportOutcome(*exported);
    if (auto made = makingFolder_.Take())
        OpenMadeFolder(*made);
    if (takesSettingsLoad_) {
        settings_.LookWhenDue(std::chrono::steady_clock::now()); // in force at once: the figures follow below
        if (const std::optional<std::string> failure = settings_.TakeUntoldSave())
            forms::MessageBox::Show(*this, *failure, SettingsForm::kTitle);
    }
    if (auto outcome = reader_.TakeOutcome())
        ShowReadOutcome(*outcome);
    if (auto rows = reader_.TakeRows()) {
        logRead_ = true;
        ShowRows(std::move(*rows));
    } else if (Today() != shownToday_ || settings_.Generation() != shownGeneration_
        || (running_ && running_() != shownRunning_)) {
        ShowRows(std::move(rows_)); // past midnight, new settings or a count: the figures made again
    }
    reader_.LookWhenDue();
}

void RecordForm::ShowRows(std::vector<WorkoutRecord> rows)
{
    rows_ = std::move(rows);
    shownToday_ = Today();
    shownGeneration_ = settings_.Generation();
    shownRunning_ = running_ ? running_() : std::nullopt;
    const Settings& settings = settings_.Current();
    // Figures of a log that cannot be read would be made up: each reads "—"
    // until it reads again. 今日 counts the running workout, and says so.
    RecordFigures figures = LogKnown() ? FiguresOf(RowsCounted(), shownToday_, settings) : UnreadFigures(settings);
    const bool runningToday = shownRunning_
        && CivilDate { shownRunning_->year, shownRunning_->month, shownRunning_->day } == shownToday_;
    if (runningToday && LogKnown())
        figures.today += kRunningMark;
    const std::string* values[] = { &figures.today, &figures.thisWeek, &figures.thisMonth, &figures.total,
        &figures.bestDay, &figures.bestWorkout, &figures.streak, &figures.goalDays, &figures.weekEffort };
    for (std::size_t i = 0; i < figures_.size(); ++i)
        figures_[i].value->SetText(*values[i]);
    const std::string* kcal[] = { &figures.todayKcal, &figures.weekKcal, &figures.monthKcal };
    for (std::size_t i = 0; i < kcal_.size(); ++i) {
        kcal_[i]->SetText(*kcal[i]);
        kcal_[i]->SetVisible(!kcal[i]->empty());
    }

    std::vector<std::vector<std::string>> list;
    list.reserve(rows_.size());
    listOrder_ = NewestFirst(rows_);
    for (const std::size_t i : listOrder_) {
        const WorkoutRecord& row = rows_[i];
        // A row without its effort is reckoned with the settings of now.
        const std::optional<Effort> effort = EffortOfRow(row, settings);
        list.push_back({ ListDate(row), TimeOfDayText(TimeOf(row.startHour, row.startMinute, row.startSecond)),
            std::to_string(row.count), DurationText(row.elapsedSeconds), AverageText(row.elapsedSeconds, row.count),
            MetsText(effort), KcalText(effort ? effort->kcal : std::nullopt) });
    }
    listView_workouts->SetRows(std::move(list));
    ShowChart();
}

// A log that is there and cannot be read is told, and its figures and
// chart go ("—", the axes alone) until it reads again; the list keeps the
// workouts read before.
void RecordForm::ShowReadOutcome(const FileOutcome& outcome)
{
    readOutcome_ = outcome;
    label_notice->SetText(outcome.Ok() ? std::string() : LogReadFailureText(location_.logFile, outcome));
    label_notice->SetVisible(!outcome.Ok());
    LayOut();
    ShowRows(std::move(rows_));
}

void RecordForm::ShowChart()
{
    const ChartRange range = radioButton_year->Checked() ? ChartRange::OneYear : ChartRange::EightWeeks;
    chart_ = LogKnown() ? ChartOf(RowsCounted(), shownToday_, range, settings_.Current())
                        : UnreadChart(shownToday_, range);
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
    if (exporting_.UnderWay())
        return; // told at a tick, before another can start
    // What was read is not the log while the log cannot be read.
    if (!readOutcome_.Ok()) {
        forms::MessageBox::Show(*this, ExportUnreadableText(location_.logFile, readOutcome_), kTitle);
        return;
    }
    const auto path = forms::SaveFileDialog::Show(*this, { "CSVに保存", ExportFileName(Today()), "CSV", "csv" });
    if (!path)
        return;
    // Beside the window: the folder chosen may be a network folder that
    // does not answer.
    exporting_.Start([&files = files_, location = location_, path = *path, rows = rows_] {
        // Not over the log or a journal: the copy holds only the rows read,
        // and a counter may be writing to them.
        ExportOutcome exported { path, files.SameFile(path, location.logFile), {} };
        for (int slot = 1; slot <= kJournalSlots && !exported.overLog; ++slot)
            exported.overLog = files.SameFile(path, location.JournalOfSlot(slot));
        if (!exported.overLog)
            exported.outcome = files.ReplaceDurably(path, LogFileText(rows), FileSystem::Readers::AsUsual);
        return exported;
    });
}

void RecordForm::ShowExportOutcome(const ExportOutcome& exported)
{
    if (exported.overLog)
        forms::MessageBox::Show(*this, kExportOverLogText, kTitle);
    else if (!exported.outcome.Ok())
        forms::MessageBox::Show(*this, ExportFailureText(exported.path, exported.outcome), kTitle);
}

void RecordForm::ShowPutBack()
{
    btn_putBack->SetEnabled(editor_.CanRestore());
}

void RecordForm::btn_settings_Click()
{
    if (showSettings_)
        showSettings_();
    else
        SettingsForm::ShowOwned(settingsForm_, settings_, *this);
}

void RecordForm::btn_folder_Click()
{
    // A log not written yet has no folder yet: it is made, as the log would
    // make it, beside the window; opened once it is there.
    makingFolder_.Start([&files = files_, folder = location_.folder] { return files.MakeFolder(folder); });
}

void RecordForm::OpenMadeFolder(const FileOutcome& made)
{
    if (!made.Ok() || !forms::OpenFolder(location_.folder))
        forms::MessageBox::Show(*this, "フォルダーを開けませんでした（" + location_.folder + "）", kTitle);
}

// Bars of repetitions against the left axis (回), the pace as a line against
// the right one (秒/回), dates under the axis, today's bar in its own colour.

} // namespace Trelvo_counter2
