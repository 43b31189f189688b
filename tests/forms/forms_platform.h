#pragma once

// What the forms layer's contract cases (forms_contract_cases.h) need from
// outside the layer: what a person or the window system does to a window,
// and what only the platform can see of it. One implementation per platform
// (the Qt test, the Windows test program), each a few lines over its own API.
#include "forms/form.h"

#include <functional>
#include <string>

namespace Trelvo_counter2::testing {

class FormsPlatform {
public:
    virtual ~FormsPlatform() = default;

    // Shows the form and waits until it is the active window.
    virtual bool ShowActive(forms::Form& form) = 0;
    // Whether the form's window is on the screen.
    virtual bool Shown(forms::Form& form) = 0;
    // Runs the event loop until `done` holds; false at the deadline.
    virtual bool WaitUntil(const std::function<bool()>& done) = 0;
    // Runs whatever is queued now: posted events, a repaint asked for.
    virtual void RunPending() = 0;

    // The name (SetName) of the control with the keyboard focus while the
    // form is the active window; "" otherwise.
    virtual std::string FocusedName(forms::Form& form) = 0;
    // Keys as a person presses them, into the focused control: down, held
    // for a moment, up.
    virtual void PressTab(bool shift) = 0;
    virtual void PressEnter() = 0;
    virtual void PressEscape() = 0;
    virtual void Type(const std::string& letters) = 0;
    // The form's control of that name clicked as a person clicks it: the
    // button pressed in its middle, held for a moment, and released.
    virtual void Click(forms::Form& form, const std::string& name) = 0;

    // Counts the paints of the form's control of that name from now on.
    virtual void CountPaints(forms::Form& form, const std::string& name) = 0;
    virtual int Paints() const = 0;
};

} // namespace Trelvo_counter2::testing
