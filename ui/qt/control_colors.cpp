#include "control_colors.h"

#include "button.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace Trelvo_counter2 {

namespace {

QPalette::ColorRole BackRole(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) ? QPalette::Base : QPalette::Window;
}

QPalette::ColorRole ForeRole(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
}

void SetRole(QWidget* control, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = control->palette();
    if (palette.color(role) == color)
        return;
    palette.setColor(role, color);
    control->setPalette(palette);
}

} // namespace

void SetBackColor(QWidget* control, const QColor& color)
{
    if (auto* button = qobject_cast<Button*>(control))
        return button->SetBackColor(color);
    const QPalette::ColorRole role = BackRole(control);
    if (role == QPalette::Window)
        control->setAutoFillBackground(true);
    SetRole(control, role, color);
}

void SetForeColor(QWidget* control, const QColor& color)
{
    if (auto* button = qobject_cast<Button*>(control))
        return button->SetForeColor(color);
    SetRole(control, ForeRole(control), color);
}

QColor BackColor(const QWidget* control)
{
    if (auto* button = qobject_cast<const Button*>(control))
        return button->BackColor();
    return control->palette().color(BackRole(control));
}

QColor ForeColor(const QWidget* control)
{
    if (auto* button = qobject_cast<const Button*>(control))
        return button->ForeColor();
    return control->palette().color(ForeRole(control));
}

} // namespace Trelvo_counter2
