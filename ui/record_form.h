#pragma once

#include "background/background_work.h"
#include "background/errand.h"
#include "forms/form.h"
#include "log/log_editor.h"
#include "files/files.h"
#include "log/log_reader.h"
#include "counting/ports.h"
#include "record/record_chart.h"
#include "record/record_figures.h"
#include "settings_form.h"
#include "settings/settings_in_force.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// The record window: figures, a chart and the list of the workouts in the
// log, kept up to date while it is open. Written once, against the forms
// layer, as the counter's window is.
class RecordForm : public forms::Form {
public:
    // Over the log at `location`, read through the caller's files and told
    // the day by the caller's clock, with the caller's settings (none: the
    // defaults); all outlive the window. Every file call is work handed to
    // `work`, beside the window, whose outcome the window takes at its tick.
    RecordForm(FileSystem& files, LogLocation location, Clock& clock, SettingsInForce* settings = nullptr,
        BackgroundWork& work = SystemBackgroundWork());
    ~RecordForm() override;

    static inline const std::string kTitle = "トレルヴォ 記録";
    static inline const std::string kExportOverLogText
        = "記録のファイルそのものには保存できません。別の名前か場所を選んでください";
    // How often the log is looked at for a change.
    static constexpr std::chrono::milliseconds kWatchInterval { 1000 };

    // On its own (`--history`), the window itself takes the settings file
    // in once it has been read, and tells a save its settings window closed
    // before telling; beside the counter, the counter does both, and tells
    // what could not be read.
    void TakeSettingsAsTheyLoad() { takesSettingsLoad_ = true; }

    // Beside the counter, 設定… asks the counter for its one settings window,
    // so that a program has one, placed as the counter places its own, and
    // the window tells the counter as it closes (`closing`), for one it
    // asked for to go with it; alone, the window shows a settings window of
    // its own.
    void ShowSettingsWith(std::function<void()> showSettings, std::function<void()> closing)
    {
        showSettings_ = std::move(showSettings);
        closingSettings_ = std::move(closing);
    }

    // The rows shown now (tests).
    const std::vector<WorkoutRecord>& Rows() const { return rows_; }
    // Waits at most `patience` until no delete or put-back is under way
    // (tests); false when one still is.
    bool SettleEdits(std::chrono::milliseconds patience = std::chrono::seconds(10)) const
    {
        return editor_.Settle(patience);
    }

    static inline const std::string kDeleteItem = "この運動を削除…(&D)";
    // Pressed once a workout is deleted, as long as it can be put back.
    static inline const std::string kPutBackCaption = "元に戻す";
    static inline const std::string kPutBackItem = "元に戻す(&U)";
    // What a screen reader hears once a delete or a put-back is done.
    static inline const std::string kDeletedAnnouncement = "削除しました。元に戻すには Ctrl+Z";
    static inline const std::string kPutBackAnnouncement = "元に戻しました";
    // Beside 今日 while it counts the workout running in the counter.
    static inline const std::string kRunningMark = "（運動中を含む）";

    // Beside a counter: the workout it is counting now (nothing while none
    // runs, or it has counted nothing yet), asked at every tick. 今日 and
    // the chart count it with the log's rows, 今日 marked as doing so; the
    // list holds only what the log holds.
    void CountRunningWorkout(std::function<std::optional<WorkoutRecord>()> running)
    {
        running_ = std::move(running);
    }

private:
    void InitializeComponent();
    void LayOut();
    void timer1_Tick();
    // Everything the core has for this window, taken at its timer's tick:
    // the editor's result, the export's and the folder's outcomes, the
    // settings (read, saved elsewhere, a save to tell), the reader's outcome
    // and rows; then the reader's next look.
    void PumpCore();
    void btn_close_Click();
    void btn_folder_Click();
    void btn_export_Click();
    void btn_settings_Click();
    // 元に戻す pressed while a deleted workout can be put back.
    void ShowPutBack();
    void Range_CheckedChanged();
    void ShowRows(std::vector<WorkoutRecord> rows);
    void ShowReadOutcome(const FileOutcome& outcome);
    void ShowChart();
    // Whether the figures and the chart can tell what the log holds now: it
    // has been read, and the last look could read it.
    bool LogKnown() const { return logRead_ && readOutcome_.Ok(); }
    CivilDate Today() const;
    // The log's rows and the running workout beside them: what the figures
    // and the chart count.
    std::vector<WorkoutRecord> RowsCounted() const;
    // Delete, or the list's menu: the workout of the list's `listRow`, after
    // a question; Ctrl+Z: the last one deleted put back.
    bool CanDelete(std::size_t listRow) const;
    void DeleteWorkout(std::size_t listRow);
    void PutBackWorkout();
    void ShowEditResult(const LogEditResult& result);
    // What CSVに保存… and フォルダーを開く find beside the window.
    struct ExportOutcome {
        std::string path;
        bool overLog = false; // the path is the log's, or a journal's: nothing written
        FileOutcome outcome;
    };
    void ShowExportOutcome(const ExportOutcome& exported);
    void OpenMadeFolder(const FileOutcome& made);

    Clock& clock_;
    SettingsInForce ownSettings_; // the defaults, when the caller gives none
    SettingsInForce& settings_;
    int shownGeneration_ = -1; // the settings' generation the figures were made with
    bool takesSettingsLoad_ = false;
    FileSystem& files_;
    const LogLocation location_;
    LogReader reader_;
    LogEditor editor_;
    Errand<ExportOutcome> exporting_; // one at a time: a second press waits for its outcome
    Errand<FileOutcome> makingFolder_;
    std::vector<WorkoutRecord> rows_;
    std::function<std::optional<WorkoutRecord>()> running_;
    std::optional<WorkoutRecord> shownRunning_; // the running workout the figures count
    std::vector<std::size_t> listOrder_; // the list's rows as places in rows_
    Chart chart_;
    CivilDate shownToday_;
    FileOutcome readOutcome_; // the last look at the log: a fault while it cannot be read
    bool logRead_ = false;    // rows have come from the log: until then nothing of it is known
    std::unique_ptr<SettingsForm> settingsForm_; // the record window's own, when it runs alone
    std::function<void()> showSettings_; // beside the counter: the counter's
    std::function<void()> closingSettings_;

    struct Figure {
        forms::Label* caption = nullptr;
        forms::Label* value = nullptr;
    };
    std::vector<Figure> figures_;
    // 消費カロリー beside 今日, 今週 and 今月, shown only with a weight.
    std::vector<forms::Label*> kcal_;
    forms::RadioButton* radioButton_weeks = nullptr;
    forms::RadioButton* radioButton_year = nullptr;
    forms::DrawingSurface* chart1 = nullptr;
    forms::ListView* listView_workouts = nullptr;
    forms::Label* label_notice = nullptr;
    forms::Label* label_weekEffortNote = nullptr;
    forms::Button* btn_export = nullptr;
    forms::Button* btn_folder = nullptr;
    forms::Button* btn_settings = nullptr;
    forms::Button* btn_putBack = nullptr;
    forms::Button* btn_close = nullptr;
    forms::Timer* timer1 = nullptr;
};

} // namespace Trelvo_counter2
