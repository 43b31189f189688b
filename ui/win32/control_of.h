/*
 * Joins a forms interface to ChildControl by inheriting from both and forwarding the calls of the
 * one to the other. Strings pass through Widen on the way in and Narrow on the way out, so
 * ChildControl works in wide text while callers keep std::string. The template adds no fields of
 * its own.
 */
#pragma once

#include "child_control.h"
#include "forms/controls.h"
#include "wide_text.h"

namespace Trelvo_counter2::win32 {

// The common part of every control of the forms layer, once for all kinds:
// Interface is the layer's class (forms::Button, forms::Label, ...), and
// ChildControl does the work.
template <class Interface>
class ControlOf : public Interface, public ChildControl {
public:
    using ChildControl::ChildControl;

    // Interface must declare each of the methods below as a virtual with the same signature; a
    // kind that lacks one fails to compile as soon as its ControlOf is instantiated.
    void SetName(const std::string& name) override { SetNameOf(Widen(name)); }
    void SetBounds(int x, int y, int width, int height) override { SetDesignBounds(x, y, width, height); }
    void SetFont(const forms::Font& font) override { SetDesignFont(font); }
    void SetText(const std::string& text) override { SetShownText(Widen(text)); }
    std::string Text() const override { return Narrow(ShownText()); }
    void SetBackColor(forms::Color color) override { SetBack(color); }
    void SetForeColor(forms::Color color) override { SetFore(color); }
    forms::Color BackColor() const override { return Back(); }
    forms::Color ForeColor() const override { return Fore(); }
    void SetTabIndex(int index) override { SetTabIndexOf(index); }
    void SetTabStop(bool stop) override { SetTabStopStyle(stop); }
    void SetAccessibleName(const std::string& name) override { SetAccessibleNameOf(Widen(name)); }
    void Focus() override { FocusControl(); }
    void SetVisible(bool visible) override { SetVisibleWindow(visible); }
    void SetEnabled(bool enabled) override { SetEnabledWindow(enabled); }
    bool Enabled() const override { return EnabledWindow(); }
};

} // namespace Trelvo_counter2::win32
