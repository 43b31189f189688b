#pragma once

#include "color_conversion.h"
#include "control_colors.h"
#include "forms/controls.h"
#include "platform_fonts.h"

#include <QString>
#include <QWidget>

#include <string>

// The forms layer's controls over Qt widgets. Each adapter is a forms control
// for the window's code and drives one widget, a child of the window's
// FormWindow, which owns it; the widget keeps the control's name as its
// objectName.
namespace Trelvo_counter2::forms::qt {

inline QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the window's peer needs of each control, whatever its kind.
class PlacedControl {
public:
    virtual ~PlacedControl() = default;
    virtual QWidget* Widget() const = 0;
    virtual int TabIndex() const = 0;
    // The window's client area has its final size now: a control sized to
    // its text sizes itself again, within it.
    virtual void FitToWindow() { }
};

// The room a control sized to its text has, from its left edge to the
// window's right edge; unlimited until the window's size is fixed.
inline int RoomToTheRight(const QWidget* control)
{
    return control->parentWidget()->maximumWidth() - control->x();
}

// The room a caption sized to its text has: from its left edge to the
// nearest control beside it on its right (the value field it names), or to
// the window's right edge where there is none.
inline int RoomBeforeNextControl(const QWidget* control)
{
    const QRect own = control->geometry();
    int stop = control->x() + RoomToTheRight(control);
    for (const QObject* child : control->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other == nullptr || other == control || other->isWindow())
            continue;
        const QRect beside = other->geometry();
        const bool sameRow = beside.top() <= own.bottom() && own.top() <= beside.bottom();
        if (sameRow && beside.left() > own.left() && beside.left() < stop)
            stop = beside.left();
    }
    return stop - control->x();
}

// What every control does the same way over its widget.
template <typename Interface, typename WidgetType>
class ControlAdapter : public Interface, public PlacedControl {
public:
    explicit ControlAdapter(WidgetType* widget)
        : widget_(widget)
    {
    }

    QWidget* Widget() const override { return widget_; }
    int TabIndex() const override { return tabIndex_; }

    void SetName(const std::string& name) override { widget_->setObjectName(FromUtf8(name)); }
    // Design pixels; Qt's high-DPI scaling maps them to the screen.
    void SetBounds(int x, int y, int width, int height) override { widget_->setGeometry(x, y, width, height); }
    void SetFont(const Font& font) override { widget_->setFont(DesignFont(font)); }
    void SetBackColor(Color color) override { Trelvo_counter2::SetBackColor(widget_, ToQColor(color)); }
    void SetForeColor(Color color) override { Trelvo_counter2::SetForeColor(widget_, ToQColor(color)); }
    Color BackColor() const override { return FromQColor(Trelvo_counter2::BackColor(widget_)); }
    Color ForeColor() const override { return FromQColor(Trelvo_counter2::ForeColor(widget_)); }
    void SetTabIndex(int index) override { tabIndex_ = index; }
    void SetAccessibleName(const std::string& name) override { widget_->setAccessibleName(FromUtf8(name)); }
    void Focus() override { widget_->setFocus(Qt::OtherFocusReason); }
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    // A disabled widget takes no focus and no input; Qt greys it.
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    bool Enabled() const override { return widget_->isEnabled(); }

protected:
    WidgetType* const widget_;

private:
    int tabIndex_ = 0;
};

} // namespace Trelvo_counter2::forms::qt
