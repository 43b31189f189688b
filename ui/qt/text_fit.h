#pragma once

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Trelvo_counter2 {

// Narrows a control's font, just as much as needed, for its text to fit the
// room the control has for it, so that a long text (a date, a duration after
// the clock was set years away, a large count, a caption in a wider
// substitute font) is shown whole rather than cut. A text that fits gets
// the control's own font back.
void FitText(QLabel* label);
void FitText(QLineEdit* edit);
void FitText(QRadioButton* option);

} // namespace Trelvo_counter2
