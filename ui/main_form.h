#pragma once

#include "form.h"
#include "ports.h"
#include "workout_state.h"

#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace Trelvo_counter2 {

class Button;
class PictureBox;
class TextBox;

// The counter's one window: its controls, built in code by
// InitializeComponent, and the handlers that run the workout rules.
class MainForm : public Form, private WorkoutDisplay {
    Q_OBJECT

public:
    // The program's window: the process-wide workout record, the real clock
    // and the desktop's beep.
    MainForm();
    // A window over a record, clock and beep of the caller's (tests).
    MainForm(WorkoutState& workout, Clock& clock, Beeper& beeper);
    ~MainForm() override;

    static inline const QString kClosingGuardText
        = QStringLiteral("まだ停止ボタンが押されていないため、フォームを閉じることができません！");
    static inline const QString kClosingGuardCaption = QStringLiteral("注意");

private slots:
    void timer1_Tick();
    void btn_start_Click();
    void btn_stop_Click();
    void btn_close_Click();
    void MainForm_FormClosing(Trelvo_counter2::FormClosingEventArgs& e);
    void MainForm_SessionGoesOn();
    void textBox_kbinput_Leave();
    void radioButton_soundon_CheckedChanged();
    void radioButton_soundoff_CheckedChanged();

protected slots:
    void OnFormDeactivate();
    void Form_Activated();

private:
    MainForm(WorkoutState& workout, std::unique_ptr<Clock> clock, std::unique_ptr<Beeper> beeper);
    void Build();
    void InitializeComponent();
    void FocusInput();
    void ShowClosingGuard();

    // WorkoutDisplay: the rules' outputs are these controls.
    void set_textBox_count(const std::string& text) override;
    void set_label_stime(const std::string& text) override;
    void set_label_ctime(const std::string& text) override;
    void set_label_diftime(const std::string& text) override;
    void set_label_avetime(const std::string& text) override;
    std::string get_textBox_kbinput() const override;
    void clear_textBox_kbinput() override;

    // The real clock and beep, owned when the window is the program's own.
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<Beeper> ownBeeper_;

    WorkoutState& workout_;
    WorkoutPorts ports_;
    bool closingGuardShown_ = false;

    // The controls, owned by the window through Qt's parent ownership.
    Button* btn_start = nullptr;
    QLineEdit* textBox_count = nullptr;
    Button* btn_stop = nullptr;
    Button* btn_close = nullptr;
    QTimer* timer1 = nullptr;
    TextBox* textBox_kbinput = nullptr;
    QLabel* label_date = nullptr;
    QLabel* label_stime = nullptr;
    QLabel* label_ctime = nullptr;
    QLabel* label_diftime = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* label5 = nullptr;
    PictureBox* pictureBox1 = nullptr;
    QLabel* label_avetime = nullptr;
    QLabel* label6 = nullptr;
    QLabel* label7 = nullptr;
    QRadioButton* radioButton_soundon = nullptr;
    QRadioButton* radioButton_soundoff = nullptr;
    QLabel* label8 = nullptr;
};

} // namespace Trelvo_counter2
