#include "radio_button_adapter.h"

#include "forms/raise_event.h"
#include "shortcut_key.h"
#include "text_fit.h"

namespace Trelvo_counter2::forms::qt {

RadioButtonAdapter::RadioButtonAdapter(QRadioButton* option)
    : ControlAdapter(option)
{
    option->setFocusPolicy(Qt::TabFocus);
    QObject::connect(option, &QAbstractButton::toggled, option, [this] {
        forms::Raise(CheckedChanged);
    });
}

void RadioButtonAdapter::SetText(const std::string& text)
{
    const QString value = FromUtf8(text);
    if (value == widget_->text())
        return;
    widget_->setText(value);
    if (autoSize_)
        SizeToText();
}

std::string RadioButtonAdapter::Text() const { return widget_->text().toStdString(); }

void RadioButtonAdapter::SetFont(const Font& font)
{
    ControlAdapter::SetFont(font);
    if (autoSize_)
        SizeToText();
}

void RadioButtonAdapter::SetTabStop(bool stop)
{
    tabStop_ = stop;
    ApplyFocusPolicy();
}

void RadioButtonAdapter::SetFocusOnClick(bool focusOnClick)
{
    focusOnClick_ = focusOnClick;
    ApplyFocusPolicy();
}

void RadioButtonAdapter::ApplyFocusPolicy()
{
    if (focusOnClick_)
        widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    else
        widget_->setFocusPolicy(tabStop_ ? Qt::TabFocus : Qt::NoFocus);
}

bool RadioButtonAdapter::Checked() const { return widget_->isChecked(); }
void RadioButtonAdapter::SetChecked(bool checked) { widget_->setChecked(checked); }

void RadioButtonAdapter::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    widget_->setProperty("AutoSize", autoSize);
    if (autoSize)
        SizeToText();
}

// The option's shortcut may hand it the focus on the way (a tab stop takes
// it); the window's handler gives it back to the input box. Qt's bridge
// reports a key binding for a push button only, not for an option that
// toggles, so the key is the option's description too.
void RadioButtonAdapter::SetShortcutKey(char letter)
{
    const QKeySequence keys = AltShortcut(letter);
    widget_->setShortcut(keys);
    widget_->setAccessibleDescription(keys.toString(QKeySequence::NativeText));
}

void RadioButtonAdapter::FitToWindow()
{
    if (autoSize_)
        SizeToText();
}

void RadioButtonAdapter::SizeToText()
{
    widget_->resize(qMin(widget_->sizeHint().width(), RoomToTheRight(widget_)), widget_->height());
    FitText(widget_);
}

} // namespace Trelvo_counter2::forms::qt
