// Form::New…(): a control made by the platform, then set as its arguments
// say, in one order for every kind, so a platform's control never sees a
// setting before those it builds on (a label's kind first, a size from the
// text after the text and font, a handler after the first check).
#include "form.h"

namespace Trelvo_counter2::forms {

namespace {

// An empty name, or bounds with neither width nor height, count as not given. One positive
// dimension is enough: { 5, 5, 0, 20 } is applied, while { 5, 5, 0, 0 } is skipped together with
// its position.
void SetPlace(Control& control, const std::string& name, const Bounds& bounds)
{
    if (!name.empty())
        control.SetName(name);
    if (bounds.width > 0 || bounds.height > 0)
        control.SetBounds(bounds.x, bounds.y, bounds.width, bounds.height);
}

// A value left out is never written, so the control keeps what it started with, such as the font
// set on the window.
void SetLooks(Control& control, const std::optional<Font>& font, const std::optional<Color>& back,
    const std::optional<Color>& fore)
{
    if (font)
        control.SetFont(*font);
    if (back)
        control.SetBackColor(*back);
    if (fore)
        control.SetForeColor(*fore);
}

// Tests whether a value was given, not what it is: tab index 0 and tab stop false both reach the
// control.
void SetKeyboard(Control& control, const std::optional<int>& tabIndex, const std::optional<bool>& tabStop)
{
    if (tabIndex)
        control.SetTabIndex(*tabIndex);
    if (tabStop)
        control.SetTabStop(*tabStop);
}

// Empty means leave alone, so this cannot clear a name already set.
void SetAccessibleName(Control& control, const std::string& name)
{
    if (!name.empty())
        control.SetAccessibleName(name);
}

} // namespace

// The window's peer owns the button; the returned reference must not be used after Dispose().
Button& Form::NewButton(ButtonArgs args)
{
    Button& button = peer_->NewButton();
    SetPlace(button, args.name, args.bounds);
    SetLooks(button, args.font, {}, {});
    SetKeyboard(button, args.tabIndex, args.tabStop);
    button.SetCaption(args.caption);
    // Key 0 stands for no shortcut.
    if (args.key != 0)
        button.SetShortcutKey(args.key);
    button.Click = std::move(args.click);
    return button;
}

TextBox& Form::NewTextBox(TextBoxArgs args)
{
    TextBox& box = peer_->NewTextBox();
    SetPlace(box, args.name, args.bounds);
    SetLooks(box, args.font, args.back, {});
    SetKeyboard(box, args.tabIndex, args.tabStop);
    // The flag only switches on: false makes no call and leaves the control's own default.
    if (args.readOnly)
        box.SetReadOnly(true);
    if (args.align)
        box.SetTextAlign(*args.align);
    if (args.noInputMethod)
        box.DisableInputMethod();
    if (args.maxLength)
        box.SetMaxLength(*args.maxLength);
    SetAccessibleName(box, args.accessibleName);
    if (!args.description.empty())
        box.Announce(args.description);
    // Hooked last: a handler such as textBox_kbinput_Leave uses the member pointer that the caller
    // assigns only after this function returns.
    box.Leave = std::move(args.leave);
    return box;
}

Label& Form::NewLabel(LabelArgs args)
{
    Label& label = peer_->NewLabel();
    if (args.kind != LabelKind::Caption)
        label.SetKind(args.kind);
    SetPlace(label, args.name, args.bounds);
    SetLooks(label, args.font, args.back, args.fore);
    // No tab stop is passed for a label, only its place in the order.
    SetKeyboard(label, args.tabIndex, {});
    if (!args.text.empty())
        label.SetText(args.text);
    if (args.align)
        label.SetTextAlign(*args.align);
    if (args.autoSize)
        label.SetAutoSize(true);
    SetAccessibleName(label, args.accessibleName);
    if (!args.visible)
        label.SetVisible(false);
    if (args.keepContrast)
        label.SetKeepContrast(true);
    return label;
}

RadioButton& Form::NewRadioButton(RadioButtonArgs args)
{
    RadioButton& option = peer_->NewRadioButton();
    SetPlace(option, args.name, args.bounds);
    SetLooks(option, args.font, {}, args.fore);
    SetKeyboard(option, args.tabIndex, args.tabStop);
    option.SetText(args.text);
    if (args.autoSize)
        option.SetAutoSize(true);
    // With the handler already hooked, this would run radioButton_soundon_CheckedChanged before
    // its member pointer is assigned, and that handler also switches off the tab stop set above.
    if (args.checked)
        option.SetChecked(true);
    if (args.key != 0)
        option.SetShortcutKey(args.key);
    if (args.focusOnClick)
        option.SetFocusOnClick(true);
    option.CheckedChanged = std::move(args.checkedChanged);
    return option;
}

PictureBox& Form::NewPictureBox(PictureBoxArgs args)
{
    PictureBox& box = peer_->NewPictureBox();
    SetPlace(box, args.name, args.bounds);
    SetKeyboard(box, args.tabIndex, args.tabStop);
    SetAccessibleName(box, args.accessibleName);
    if (!args.image.empty())
        box.SetImage(args.image);
    return box;
}

DrawingSurface& Form::NewDrawingSurface(DrawingSurfaceArgs args)
{
    DrawingSurface& surface = peer_->NewDrawingSurface();
    // Empty bounds make SetPlace skip SetBounds, so the surface gets its name here but no position
    // or size.
    SetPlace(surface, args.name, {});
    SetAccessibleName(surface, args.accessibleName);
    SetKeyboard(surface, args.tabIndex, args.tabStop);
    surface.Paint = std::move(args.paint);
    return surface;
}

ListView& Form::NewListView(ListViewArgs args)
{
    ListView& list = peer_->NewListView();
    // As with the drawing surface, only the name is applied; position and size stay unset.
    SetPlace(list, args.name, {});
    SetAccessibleName(list, args.accessibleName);
    SetKeyboard(list, args.tabIndex, args.tabStop);
    if (!args.columns.empty())
        list.SetColumns(args.columns);
    return list;
}

Timer& Form::NewTimer(TimerArgs args)
{
    Timer& timer = peer_->NewTimer();
    timer.SetInterval(args.interval);
    timer.Tick = std::move(args.tick);
    // Started last, so the first tick already has its interval and handler. Unlike the flags of
    // the other controls, false is passed on too.
    timer.SetEnabled(args.enabled);
    return timer;
}

} // namespace Trelvo_counter2::forms
