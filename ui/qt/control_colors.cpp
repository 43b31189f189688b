/*
 * Reads and writes a control's colours in the place it draws them from, and builds the light
 * design palette. A Button is asked first, as it keeps its colours outside the palette. Other
 * widgets go through BackRole and ForeRole, so a read looks at the same role a write has set, and
 * writes end in SetRole.
 */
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
    // This is a copy, so a change reaches the control only through setPalette. Setting a role
    // without naming a group writes it for the active, inactive and disabled states alike, so a
    // text box given a back colour keeps it while disabled.
    QPalette palette = control->palette();
    if (palette.color(role) == color)
        return;
    palette.setColor(role, color);
    control->setPalette(palette);
}

} // namespace

QPalette DesignPalette()
{
    // The colours of the Windows scheme the layout was drawn under.
    const QColor text(0x00, 0x00, 0x00), face(0xF0, 0xF0, 0xF0), field(0xFF, 0xFF, 0xFF),
        grayText(0x6D, 0x6D, 0x6D), light(0xFF, 0xFF, 0xFF), midlight(0xE3, 0xE3, 0xE3),
        mid(0xB4, 0xB4, 0xB4), dark(0xA0, 0xA0, 0xA0), shadow(0x69, 0x69, 0x69),
        highlight(0x00, 0x78, 0xD7), tipBack(0xFF, 0xFF, 0xE1);
    const struct {
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        { QPalette::WindowText, text }, { QPalette::Button, face }, { QPalette::Light, light },
        { QPalette::Midlight, midlight }, { QPalette::Dark, dark }, { QPalette::Mid, mid },
        { QPalette::Text, text }, { QPalette::BrightText, field }, { QPalette::ButtonText, text },
        { QPalette::Base, field }, { QPalette::Window, face }, { QPalette::Shadow, shadow },
        { QPalette::Highlight, highlight }, { QPalette::HighlightedText, field },
        { QPalette::Link, QColor(0x00, 0x66, 0xCC) }, { QPalette::LinkVisited, QColor(0x80, 0x00, 0x80) },
        { QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7) }, { QPalette::ToolTipBase, tipBack },
        { QPalette::ToolTipText, text }, { QPalette::PlaceholderText, grayText },
    };
    QPalette palette;
    // Has to run before the Disabled entries below: it writes all three groups, and run afterwards
    // it would turn disabled text from 6D6D6D back to black.
    for (const auto& entry : roles)
        palette.setColor(entry.role, entry.color); // every group
    // Text of a disabled control is greyed, as Windows greys it.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, grayText);
    // and a disabled text box shows the face colour, not a field to type in.
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

void SetBackColor(QWidget* control, const QColor& color)
{
    if (auto* button = qobject_cast<Button*>(control))
        return button->SetBackColor(color);
    const QPalette::ColorRole role = BackRole(control);
    // A plain child widget does not fill its own background, so without this the colour would be
    // stored but not seen. A text box paints its field itself.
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
    // The answer is for the control's present state: a disabled text box that still has the design
    // palette gives the face colour F0F0F0, an enabled one FFFFFF.
    return control->palette().color(BackRole(control));
}

QColor ForeColor(const QWidget* control)
{
    if (auto* button = qobject_cast<const Button*>(control))
        return button->ForeColor();
    return control->palette().color(ForeRole(control));
}

} // namespace Trelvo_counter2
