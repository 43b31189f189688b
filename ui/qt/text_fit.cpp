#include "text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace Trelvo_counter2 {

namespace {

void FitFont(QWidget* control, const QString& text, int available)
{
    QFont font = control->font();
    font.setStretch(QFont::Unstretched);
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed > available && available > 0) {
        // Glyph advances round, so step down until the text really fits.
        int stretch = QFont::Unstretched * available / needed;
        do
            font.setStretch(stretch--);
        while (stretch >= 50 && QFontMetrics(font).horizontalAdvance(text) > available);
    }
    if (font != control->font())
        control->setFont(font);
}

} // namespace

void FitText(QLabel* label)
{
    FitFont(label, label->text(), label->contentsRect().width());
}

void FitText(QLineEdit* edit)
{
    // Inside the frame, the line edit keeps two pixels on either side.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    FitFont(edit, edit->text(), edit->width() - 2 * (frame + 2));
}

void FitText(QRadioButton* option)
{
    QStyleOptionButton style;
    style.initFrom(option);
    const QRect room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    FitFont(option, option->text(), room.width());
}

} // namespace Trelvo_counter2
