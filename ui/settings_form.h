#pragma once

#include "forms/form.h"
#include "settings/settings_in_force.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// The settings window: the exercise, its heights, the shortest interval
// between counts, the person's weight and daily goal, saved into the
// settings in force (and so into settings.ini) by 保存 or Enter, left as
// they were by キャンセル or Esc. 保存 puts them in force at once; the window
// closes once the file has been written beside it, after saying why, should
// the file not take them. Closed before that (Esc, キャンセル, its owner's
// close), it leaves such a failure to the counter, or to a record window
// alone, to tell. Written once, against the forms layer, as
// the counter's window is.
//
// A value the window cannot take is named beside its field and spoken, and
// nothing is saved until every field is right. The fields of the exercise
// not chosen stay in their places, disabled, showing the values in force,
// which a save keeps.
class SettingsForm : public forms::Form {
public:
    // Over the caller's settings, which outlive the window.
    explicit SettingsForm(SettingsInForce& settings);
    ~SettingsForm() override;

    static inline const std::string kTitle = "トレルヴォ 設定";
    static inline const std::string kSavingText = "保存しています…";

    // The window has closed (saved or not): its owner makes a new one to
    // show the settings again.
    bool Closed() const { return closed_; }

    // An owner's one settings window, shown: made anew when there is none
    // or it has closed, brought to the front when it is open. Above every
    // window that is not on top too, and kept above `owner` (the counter,
    // which is on top too, or a record window alone) while it is open.
    // `placeNew` may place a window made anew before it shows.
    static void ShowOwned(std::unique_ptr<SettingsForm>& owned, SettingsInForce& settings, forms::Form& owner,
        const std::function<void(forms::FormPeer&)>& placeNew = {});
    // Closes the owner's settings window, if it is open: it goes with its owner.
    static void CloseOwned(const std::unique_ptr<SettingsForm>& owned);

private:
    // One typed setting: its caption (the name the notice line gives it
    // too), its box and, beside it, what is wrong with what was typed there.
    // `exercise`: the exercise it belongs to, if only one.
    struct Field {
        SettingKey key;
        std::optional<Exercise> exercise;
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        forms::Label* error = nullptr;
        std::string filled; // what the window last wrote into the box
    };

    void InitializeComponent();
    void AddField(SettingKey key, std::optional<Exercise> exercise, int captionX, int y, int& tabIndex);
    void FillFrom(const Settings& settings);
    void Fill(Field& field, const Settings& settings);
    Exercise ChosenExercise() const;
    void ShowExercise();
    void ShowWrong(Field& field, const std::string& wanted);
    void ClearCorrected();

    void timer1_Tick();
    // Everything the core has for this window, taken at its timer's tick:
    // the file's settings once read, a save from another window (the
    // generation), and the outcome of this window's save.
    void PumpCore();
    void TakeSaveOutcome();
    void ShowSaving();
    void btn_save_Click();
    void btn_cancel_Click();

    SettingsInForce& settings_;
    Settings shown_;           // what the window was filled from
    int shownGeneration_ = -1; // the settings' generation then
    bool closed_ = false;
    bool saving_ = false; // 保存 pressed, the file being written: the window closes once it is
    int savingTicks_ = 0; // the window's ticks since then
    static constexpr int kQuietSavingTicks = 4; // about a second of ticks, before the window says it waits

    std::vector<Field> fields_;
    forms::Label* label_exercise = nullptr;
    forms::RadioButton* radioButton_stairs = nullptr;
    forms::RadioButton* radioButton_step = nullptr;
    forms::Label* label_saving = nullptr;
    forms::Button* btn_save = nullptr;
    forms::Button* btn_cancel = nullptr;
    forms::Timer* timer1 = nullptr;
};

} // namespace Trelvo_counter2
