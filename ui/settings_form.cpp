#include "settings_form.h"

#include "settings/settings_messages.h"
#include "settings/settings_wanted.h"

namespace Trelvo_counter2 {

using forms::Color;
using forms::Font;
using forms::HorizontalAlignment;
namespace SystemColors = forms::SystemColors;

namespace {

// Design pixels. The captions take the left, the boxes line up in one
// column, and what is wrong with a box is said to its right.
constexpr int kMargin = 16;
constexpr int kRow = 36;
constexpr int kRowHeight = 28;
constexpr int kNestedX = 136;   // a caption under its exercise's option
constexpr int kOptionX = 110;
constexpr int kBoxX = 292;
constexpr int kBoxWidth = 90;
constexpr int kErrorX = kBoxX + kBoxWidth + 10;
constexpr int kErrorWidth = 296;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 34;
constexpr int kClientWidth = kErrorX + kErrorWidth + kMargin;
// The rows: the exercise and its fields, then the settings of every exercise.
constexpr int kExerciseY = kMargin;
constexpr int kCommonY = kExerciseY + 5 * kRow + 12;
constexpr int kButtonsY = kCommonY + 3 * kRow + 14;
constexpr int kClientHeight = kButtonsY + kButtonHeight + kMargin;

const Font kFont { forms::kMsUiGothic, 12 };
const Font kErrorFont { forms::kMsUiGothic, 10.5f };

// What the names of a setting's controls are made from: "steps" in "textBox_steps".
const char* NameOf(SettingKey key)
{
    switch (key) {
    case SettingKey::StairsSteps:
        return "steps";
    case SettingKey::StairsStepHeightCm:
        return "stairsHeight";
    case SettingKey::StepHeightCm:
        return "stepHeight";
    case SettingKey::MinIntervalSeconds:
        return "interval";
    case SettingKey::WeightKg:
        return "weight";
    case SettingKey::DailyGoal:
        return "goal";
    case SettingKey::Exercise:
        break;
    }
    return "exercise";
}

} // namespace

SettingsForm::SettingsForm(SettingsInForce& settings)
    : settings_(settings)
{
    InitializeComponent();
    Peer().SetText(kTitle);
    Cancel = [this] { btn_cancel_Click(); };
    FormClosing = [this](forms::FormClosingEventArgs&) {
        closed_ = true;
        timer1->SetEnabled(false);
        if (saving_) {
            saving_ = false;
            settings_.LeaveSave(); // told by the window that stays, should it fail
        }
    };
}

SettingsForm::~SettingsForm()
{
    Dispose();
}

void SettingsForm::ShowOwned(std::unique_ptr<SettingsForm>& owned, SettingsInForce& settings, forms::Form& owner,
    const std::function<void(forms::FormPeer&)>& placeNew)
{
    if (!owned || owned->Closed() || !owned->IsOpen()) {
        owned = std::make_unique<SettingsForm>(settings);
        owned->SetOwner(owner);
        if (placeNew)
            placeNew(owned->Peer());
    }
    owned->SetTopMost(true);
    owned->Show();
    owned->Activate();
}

void SettingsForm::CloseOwned(const std::unique_ptr<SettingsForm>& owned)
{
    if (owned && !owned->Closed() && owned->IsOpen())
        owned->Close();
}

void SettingsForm::InitializeComponent()
{
    forms::FormPeer& window = Peer();
    window.SetFont(kFont);

    // The order the controls are made in is the order Tab takes: each
    // exercise's option, then its fields; then the fields of every
    // exercise, then the buttons. Tab enters the options at the checked
    // one, and passes over the disabled fields of the other exercise. A
    // click on an option moves the keyboard to it, as in any dialog.
    int tabIndex = 0;
    label_exercise = &NewLabel({ .name = "label_exercise", .bounds = { kMargin, kExerciseY, kOptionX - kMargin - 8,
        kRowHeight }, .tabIndex = tabIndex++, .text = SettingLabel(SettingKey::Exercise) });
    radioButton_stairs = &NewRadioButton({ .name = "radioButton_stairs",
        .bounds = { kOptionX, kExerciseY, kBoxX - kOptionX, kRowHeight }, .tabIndex = tabIndex++, .text = "階段",
        .autoSize = true, .focusOnClick = true, .checkedChanged = [this] { ShowExercise(); } });
    AddField(SettingKey::StairsSteps, Exercise::Stairs, kNestedX, kExerciseY + kRow, tabIndex);
    AddField(SettingKey::StairsStepHeightCm, Exercise::Stairs, kNestedX, kExerciseY + 2 * kRow, tabIndex);
    radioButton_step = &NewRadioButton({ .name = "radioButton_step",
        .bounds = { kOptionX, kExerciseY + 3 * kRow, kBoxX - kOptionX, kRowHeight }, .tabIndex = tabIndex++,
        .text = "踏み台", .autoSize = true, .focusOnClick = true, .checkedChanged = [this] { ShowExercise(); } });
    AddField(SettingKey::StepHeightCm, Exercise::Step, kNestedX, kExerciseY + 4 * kRow, tabIndex);

    AddField(SettingKey::MinIntervalSeconds, std::nullopt, kMargin, kCommonY, tabIndex);
    AddField(SettingKey::WeightKg, std::nullopt, kMargin, kCommonY + kRow, tabIndex);
    AddField(SettingKey::DailyGoal, std::nullopt, kMargin, kCommonY + 2 * kRow, tabIndex);

    // Enter presses 保存 from any field; the buttons take the keyboard only
    // from Tab.
    btn_save = &NewButton({ .name = "btn_save",
        .bounds = { kClientWidth - kMargin - 2 * kButtonWidth - 10, kButtonsY, kButtonWidth, kButtonHeight },
        .tabIndex = tabIndex++, .tabStop = true, .caption = "保存", .click = [this] { btn_save_Click(); } });
    btn_cancel = &NewButton({ .name = "btn_cancel",
        .bounds = { kClientWidth - kMargin - kButtonWidth, kButtonsY, kButtonWidth, kButtonHeight },
        .tabIndex = tabIndex++, .tabStop = true, .caption = "キャンセル", .click = [this] { btn_cancel_Click(); } });

    // Beside the buttons, shown while a save's file is slow to be written
    // (a network folder that does not answer): 保存 was taken, and the
    // window waits for the file.
    label_saving = &NewLabel({ .name = "label_saving",
        .bounds = { kMargin, kButtonsY, kClientWidth - 3 * kMargin - 2 * kButtonWidth - 10, kButtonHeight },
        .tabIndex = tabIndex++ });

    // Takes the file's settings once they have been read, and a save from
    // another window, into the fields the person has not changed.
    timer1 = &NewTimer({ .interval = 250, .tick = [this] { timer1_Tick(); } });

    window.SetBackColor(SystemColors::GradientActiveCaption);
    window.SetFixedClientSize(kClientWidth, kClientHeight);
    window.UseDialogKeys();
    window.SetAcceptButton(*btn_save);
    window.SetName("SettingsForm");
    window.CenterOnScreen();

    settings_.ApplyLoaded();
    FillFrom(settings_.Current());
}

void SettingsForm::AddField(SettingKey key, std::optional<Exercise> exercise, int captionX, int y, int& tabIndex)
{
    const std::string name = NameOf(key);
    // The caption is the name the notice line gives the setting too.
    const std::string caption = SettingLabel(key);
    Field field { key, exercise };
    field.caption = &NewLabel({ .name = "label_" + name, .bounds = { captionX, y, kBoxX - captionX - 8, kRowHeight },
        .tabIndex = tabIndex++, .text = caption });
    // The input method stays on: a Japanese keyboard types full-width
    // digits, which the settings read as the ASCII ones.
    field.box = &NewTextBox({ .name = "textBox_" + name, .bounds = { kBoxX, y, kBoxWidth, kRowHeight },
        .tabIndex = tabIndex++, .tabStop = true, .align = HorizontalAlignment::Right, .maxLength = 16,
        .accessibleName = caption });
    field.error = &NewLabel({ .name = "label_" + name + "Error", .bounds = { kErrorX, y, kErrorWidth, kRowHeight },
        .fore = Color::DarkRed, .font = kErrorFont, .tabIndex = tabIndex++, .keepContrast = true });
    fields_.push_back(std::move(field));
}

void SettingsForm::FillFrom(const Settings& settings)
{
    shown_ = settings;
    shownGeneration_ = settings_.Generation();
    for (Field& field : fields_)
        Fill(field, settings);
    // Checked before ShowExercise's first run, which follows either way.
    (settings.exercise == Exercise::Step ? radioButton_step : radioButton_stairs)->SetChecked(true);
    ShowExercise();
}

void SettingsForm::Fill(Field& field, const Settings& settings)
{
    field.filled = ValueText(settings, field.key);
    field.box->SetText(field.filled);
}

Exercise SettingsForm::ChosenExercise() const
{
    return radioButton_step->Checked() ? Exercise::Step : Exercise::Stairs;
}

// The chosen exercise's fields can be typed in; the other's are greyed in
// their places, back to the values in force, which a save keeps for them.
void SettingsForm::ShowExercise()
{
    const Exercise chosen = ChosenExercise();
    for (Field& field : fields_) {
        if (!field.exercise)
            continue;
        const bool chosenOne = *field.exercise == chosen;
        if (!chosenOne) {
            Fill(field, shown_);
            ShowWrong(field, {});
        }
        field.caption->SetEnabled(chosenOne);
        field.box->SetEnabled(chosenOne);
    }
}

void SettingsForm::ShowWrong(Field& field, const std::string& wanted)
{
    field.error->SetText(wanted);
    field.box->SetDescription(wanted);
}

void SettingsForm::timer1_Tick()
{
    PumpCore();
    ClearCorrected();
    ShowSaving();
}

// A save that the file takes at once closes the window before anything
// shows; one still being written a second later says so, until it is.
void SettingsForm::ShowSaving()
{
    savingTicks_ = saving_ ? savingTicks_ + 1 : 0;
    const std::string& said = savingTicks_ > kQuietSavingTicks ? kSavingText : std::string();
    if (label_saving->Text() != said)
        label_saving->SetText(said);
}

// What is wrong with a field goes as soon as the person has put it right,
// not at the next save: a text that no longer holds would mislead.
void SettingsForm::ClearCorrected()
{
    Settings scratch = settings_.Current();
    for (Field& field : fields_)
        if (!field.error->Text().empty() && SetValue(scratch, field.key, field.box->Text()))
            ShowWrong(field, {});
}

void SettingsForm::PumpCore()
{
    settings_.ApplyLoaded();
    if (saving_)
        TakeSaveOutcome();
    if (closed_ || settings_.Generation() == shownGeneration_)
        return;
    // What the person has typed or chosen stays; the rest follows.
    const Settings now = settings_.Current();
    const bool exerciseUntouched = ChosenExercise() == shown_.exercise;
    const Settings before = shown_;
    shown_ = now;
    shownGeneration_ = settings_.Generation();
    for (Field& field : fields_)
        if (field.box->Text() == field.filled)
            Fill(field, now);
    if (exerciseUntouched && now.exercise != before.exercise)
        (now.exercise == Exercise::Step ? radioButton_step : radioButton_stairs)->SetChecked(true);
}

void SettingsForm::btn_save_Click()
{
    Settings next = settings_.Current();
    next.exercise = ChosenExercise();
    // Only what the person changed here is saved: every other setting stays
    // as it is in force, or as another program has just written it.
    std::vector<SettingKey> changed;
    if (next.exercise != shown_.exercise)
        changed.push_back(SettingKey::Exercise);
    Field* firstWrong = nullptr;
    for (Field& field : fields_) {
        if (!field.box->Enabled())
            continue; // the other exercise's: kept as it is in force
        const bool taken = SetValue(next, field.key, field.box->Text());
        ShowWrong(field, taken ? std::string() : WantedValueText(field.key));
        if (!taken && firstWrong == nullptr)
            firstWrong = &field;
        if (taken && field.box->Text() != field.filled)
            changed.push_back(field.key);
    }
    if (firstWrong != nullptr) {
        firstWrong->box->Focus();
        firstWrong->box->Announce(WantedValueText(firstWrong->key));
        return;
    }
    // Pressed again while the file is still being written: nothing new, or
    // the newest, written after it; the window closes once the newest is.
    if (saving_ && next == settings_.Current())
        return;
    // In force from now on, even when the file cannot keep them; the file is
    // written beside the window, which closes once it has been (PumpCore).
    settings_.Save(next, changed);
    saving_ = true;
}

void SettingsForm::TakeSaveOutcome()
{
    const std::optional<FileOutcome> outcome = settings_.TakeSaved();
    if (!outcome)
        return;
    saving_ = false;
    if (!outcome->Ok())
        forms::MessageBox::Show(*this, SettingsSaveFailureText(settings_.Path(), *outcome), kTitle);
    Close();
}

void SettingsForm::btn_cancel_Click()
{
    Close();
}

} // namespace Trelvo_counter2
