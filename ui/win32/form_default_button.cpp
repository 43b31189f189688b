// The window's default button: the one Enter presses when no other button
// has the keyboard. The dialog manager (IsDialogMessage, which the window's
// dialog keys go through) asks the window for it with DM_GETDEFID and
// presses it as a click, through the button's own WM_COMMAND.
#include "button.h"
#include "form_window.h"

namespace Trelvo_counter2::win32 {

void FormWindow::SetAcceptButton(forms::Button& button)
{
    auto& control = dynamic_cast<Button&>(button);
    acceptButtonId_ = control.Id();
    control.MakeDefault();
}

LRESULT FormWindow::DefaultButtonId() const
{
    if (acceptButtonId_ == 0)
        return 0;
    return MAKELRESULT(acceptButtonId_, DC_HASDEFID);
}

} // namespace Trelvo_counter2::win32
