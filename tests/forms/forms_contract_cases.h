#pragma once

// What the window's code relies on from the forms layer beyond any one
// control's looks, written against forms:: alone and run on both platforms:
// under Qt Test on Linux and as a Windows program under Wine.
#include "case_check.h"
#include "forms_platform.h"

#include <memory>
#include <string>
#include <vector>

namespace Trelvo_counter2::testing {

namespace forms_contract {

// A window whose every event is noted, and which notes any event that comes
// once its destruction has begun.
class ProbeForm : public forms::Form {
public:
    explicit ProbeForm(int& eventsWhileDisposing)
        : eventsWhileDisposing_(eventsWhileDisposing)
    {
        Peer().SetFont(forms::Font { forms::kMsUiGothic, 9 });
        int y = 10;
        for (const char* name : { "first", "second", "third" }) {
            boxes.push_back(&NewTextBox({ .name = name, .bounds = { 10, y, 80, 24 }, .leave = [this] { Note(); } }));
            y += 30;
        }
        option = &NewRadioButton({ .name = "option", .bounds = { 10, 100, 80, 24 }, .text = "option",
            .checkedChanged = [this] { Note(); } });
        button = &NewButton({ .name = "okButton", .bounds = { 100, 10, 80, 40 }, .caption = "OK",
            .click = [this] {
                Note();
                ++clicks;
            } });
        other = &NewButton({ .name = "otherButton", .bounds = { 100, 60, 80, 40 }, .caption = "Other",
            .click = [this] {
                Note();
                ++otherClicks;
            } });
        timer = &NewTimer({ .interval = 1, .tick = [this] { Note(); } });
        Peer().SetFixedClientSize(200, 140);
        Peer().SetName("probe");
        FormClosing = [this](forms::FormClosingEventArgs& e) {
            Note();
            ++closings;
            e.Cancel = refuseClose;
        };
        Activated = [this] { Note(); };
        Deactivate = [this] { Note(); };
        SessionGoesOn = [this] { Note(); };
        Cancel = [this] {
            Note();
            ++cancels;
        };
    }

    ~ProbeForm() override
    {
        disposing_ = true;
        Dispose();
    }

    std::vector<forms::TextBox*> boxes;
    forms::RadioButton* option = nullptr;
    forms::Button* button = nullptr;
    forms::Button* other = nullptr;
    forms::Timer* timer = nullptr;
    int events = 0;
    int closings = 0;
    int clicks = 0;      // of okButton
    int otherClicks = 0; // of otherButton
    int cancels = 0;
    bool refuseClose = false;

private:
    void Note()
    {
        ++events;
        if (disposing_)
            ++eventsWhileDisposing_;
    }

    int& eventsWhileDisposing_;
    bool disposing_ = false;
};

// The window's code is destroyed right after its window: nothing that the
// window's going sets off may call into it.
inline void DestroyingTheWindowRaisesNoEvent(CaseCheck& check, FormsPlatform& platform, bool shown, bool typedInto)
{
    int eventsWhileDisposing = 0;
    auto form = std::make_unique<ProbeForm>(eventsWhileDisposing);
    if (shown) {
        if (!CASE_TRUE(check, platform.ShowActive(*form)))
            return;
        form->boxes[1]->Focus();
        CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(*form) == "second"; }));
        CASE_TRUE(check, platform.WaitUntil([&] { return form->events > 0; })); // ticks, the activation
    }
    if (typedInto)
        platform.Type("ab");
    form.reset();
    platform.RunPending(); // anything queued by the going, too
    CASE_EQUAL(check, eventsWhileDisposing, 0);
}

// Tab follows TabIndex, not the order the controls were made in, and passes
// over a control that is no tab stop. (As in any dialog, Tab into a group of
// option buttons reaches the checked one.)
inline void TabFollowsTabIndex(CaseCheck& check, FormsPlatform& platform)
{
    int unused = 0;
    ProbeForm form(unused);
    form.timer->SetEnabled(false);
    form.boxes[0]->SetTabIndex(2);
    form.boxes[1]->SetTabIndex(0);
    form.boxes[2]->SetTabIndex(1);
    form.option->SetTabIndex(3);
    form.option->SetTabStop(true);
    form.option->SetChecked(true); // Tab into a group of options reaches the checked one
    form.button->SetTabIndex(4);
    form.button->SetTabStop(false);
    form.Peer().UseDialogKeys(); // Tab moves between all the tab stops, as in a dialog
    if (!CASE_TRUE(check, platform.ShowActive(form)))
        return;
    form.boxes[1]->Focus();
    if (!CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(form) == "second"; })))
        return;
    const auto tabTo = [&](const char* next, bool shift = false) {
        platform.PressTab(shift);
        return check.True(platform.WaitUntil([&] { return platform.FocusedName(form) == next; }),
            (std::string("Tab to ") + next + ", the focus in " + platform.FocusedName(form)).c_str(), __LINE__);
    };
    for (const char* next : { "third", "first", "option", "second" })
        if (!tabTo(next))
            return;
    tabTo("option", true);
    tabTo("second");
    // Without its tab stop, the option button is passed over.
    form.option->SetTabStop(false);
    for (const char* next : { "third", "first", "second" })
        if (!tabTo(next))
            return;
}

// A write that changes nothing draws nothing: the clock writes its text at
// every tick, the tick empties the input box, and neither may repaint an
// unchanged control.
inline void AnUnchangedTextDoesNotRepaint(CaseCheck& check, FormsPlatform& platform, const char* control)
{
    int unused = 0;
    ProbeForm form(unused);
    form.timer->SetEnabled(false);
    forms::Control* target = std::string(control) == "first" ? static_cast<forms::Control*>(form.boxes[0])
        : std::string(control) == "okButton"                 ? static_cast<forms::Control*>(form.button)
                                                             : static_cast<forms::Control*>(form.option);
    if (!CASE_TRUE(check, platform.ShowActive(form)))
        return;
    platform.CountPaints(form, control);
    target->SetText("9時 03分 07秒");
    CASE_TRUE(check, platform.WaitUntil([&] { return platform.Paints() > 0; })); // a change does repaint
    CASE_EQUAL(check, target->Text(), std::string("9時 03分 07秒"));
    platform.RunPending();
    platform.CountPaints(form, control);
    for (int i = 0; i < 5; ++i) {
        target->SetText("9時 03分 07秒");
        platform.RunPending();
    }
    CASE_EQUAL(check, platform.Paints(), 0);
}

// Every request to close goes through FormClosing, once; a cancelled one
// leaves the window as it was.
inline void CloseRequestsAskFirst(CaseCheck& check, FormsPlatform& platform)
{
    int unused = 0;
    ProbeForm form(unused);
    if (!CASE_TRUE(check, platform.ShowActive(form)))
        return;
    form.refuseClose = true;
    form.Close();
    platform.RunPending();
    CASE_EQUAL(check, form.closings, 1);
    CASE_TRUE(check, form.IsOpen() && platform.Shown(form));
    form.refuseClose = false;
    form.Close();
    CASE_TRUE(check, platform.WaitUntil([&] { return !platform.Shown(form); }));
    platform.RunPending();
    CASE_EQUAL(check, form.closings, 2);
}

// A disabled control keeps its place but takes nothing: Tab passes over
// it, a click on it raises nothing, and the focus it had goes on to the next
// tab stop. Enabled again, it is as before.
inline void ADisabledControlTakesNothing(CaseCheck& check, FormsPlatform& platform)
{
    int unused = 0;
    ProbeForm form(unused);
    form.timer->SetEnabled(false);
    form.Peer().UseDialogKeys();
    if (!CASE_TRUE(check, platform.ShowActive(form)))
        return;
    const auto focusIn = [&](const char* name) {
        return check.True(platform.WaitUntil([&] { return platform.FocusedName(form) == name; }),
            (std::string("the focus in ") + name + ", not in " + platform.FocusedName(form)).c_str(), __LINE__);
    };
    form.boxes[0]->Focus();
    if (!focusIn("first"))
        return;
    form.boxes[1]->SetEnabled(false);
    CASE_TRUE(check, !form.boxes[1]->Enabled());
    platform.PressTab(false);
    focusIn("third");
    platform.PressTab(true);
    focusIn("first");
    form.boxes[1]->SetEnabled(true);
    CASE_TRUE(check, form.boxes[1]->Enabled());
    platform.PressTab(false);
    if (!focusIn("second"))
        return;
    // The box with the focus is disabled: the focus goes on.
    form.boxes[1]->SetEnabled(false);
    focusIn("third");

    form.button->SetEnabled(false);
    platform.Click(form, "okButton");
    platform.RunPending();
    CASE_EQUAL(check, form.clicks, 0);
    form.button->SetEnabled(true);
    platform.Click(form, "okButton");
    CASE_TRUE(check, platform.WaitUntil([&] { return form.clicks == 1; }));
}

// In a window with dialog keys, Enter presses the default button from a
// text box, and the focused button when a button has the keyboard; a
// disabled default button is not pressed; Esc raises Cancel.
inline void EnterPressesTheDefaultButtonAndEscCancels(CaseCheck& check, FormsPlatform& platform)
{
    int unused = 0;
    ProbeForm form(unused);
    form.timer->SetEnabled(false);
    form.other->SetTabIndex(10);
    form.other->SetTabStop(true);
    form.Peer().UseDialogKeys();
    form.Peer().SetAcceptButton(*form.button);
    if (!CASE_TRUE(check, platform.ShowActive(form)))
        return;
    form.boxes[1]->Focus();
    if (!CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(form) == "second"; })))
        return;
    platform.PressEnter();
    CASE_TRUE(check, platform.WaitUntil([&] { return form.clicks == 1; }));
    CASE_EQUAL(check, form.otherClicks, 0);

    form.other->Focus();
    if (!CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(form) == "otherButton"; })))
        return;
    platform.PressEnter();
    CASE_TRUE(check, platform.WaitUntil([&] { return form.otherClicks == 1; }));
    CASE_EQUAL(check, form.clicks, 1);

    form.boxes[0]->Focus();
    CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(form) == "first"; }));
    form.button->SetEnabled(false);
    platform.PressEnter();
    platform.RunPending();
    CASE_EQUAL(check, form.clicks, 1);
    CASE_EQUAL(check, form.otherClicks, 1);

    CASE_EQUAL(check, form.cancels, 0);
    platform.PressEscape();
    CASE_TRUE(check, platform.WaitUntil([&] { return form.cancels == 1; }));
    CASE_TRUE(check, form.IsOpen() && platform.Shown(form)); // Cancel is the window's code's to answer
}

// A click on an option is a person's: pressed, held, released. An option
// that takes the focus on a click (a dialog's) has the keyboard after it,
// checked; one that does not (the counter's, beside its input box) is
// checked all the same, and the focus stays in the box that had it.
inline void AClickOnAnOption(CaseCheck& check, FormsPlatform& platform, bool focusOnClick)
{
    int unused = 0;
    ProbeForm form(unused);
    form.timer->SetEnabled(false);
    form.option->SetTabStop(true);
    form.option->SetFocusOnClick(focusOnClick);
    if (!CASE_TRUE(check, platform.ShowActive(form)))
        return;
    form.boxes[1]->Focus();
    if (!CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(form) == "second"; })))
        return;
    platform.Click(form, "option");
    CASE_TRUE(check, platform.WaitUntil([&] { return form.option->Checked(); }));
    if (focusOnClick) {
        CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(form) == "option"; }));
    } else {
        platform.RunPending();
        CASE_EQUAL(check, platform.FocusedName(form), std::string("second"));
    }
}

} // namespace forms_contract

struct FormsContractCase {
    const char* name;
    void (*run)(CaseCheck&, FormsPlatform&);
};

inline const FormsContractCase kFormsContractCases[] = {
    { "destroyed never shown: no event",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::DestroyingTheWindowRaisesNoEvent(c, p, false, false); } },
    { "destroyed active, focus in a box: no event",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::DestroyingTheWindowRaisesNoEvent(c, p, true, false); } },
    { "destroyed with text typed: no event",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::DestroyingTheWindowRaisesNoEvent(c, p, true, true); } },
    { "Tab follows TabIndex", forms_contract::TabFollowsTabIndex },
    { "unchanged text box text: no repaint",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::AnUnchangedTextDoesNotRepaint(c, p, "first"); } },
    { "unchanged button text: no repaint",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::AnUnchangedTextDoesNotRepaint(c, p, "okButton"); } },
    { "unchanged option text: no repaint",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::AnUnchangedTextDoesNotRepaint(c, p, "option"); } },
    { "close requests ask first", forms_contract::CloseRequestsAskFirst },
    { "a disabled control takes nothing", forms_contract::ADisabledControlTakesNothing },
    { "Enter presses the default button, Esc cancels", forms_contract::EnterPressesTheDefaultButtonAndEscCancels },
    { "a click on a dialog's option moves the keyboard to it",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::AClickOnAnOption(c, p, true); } },
    { "a click on the counter's option leaves the keyboard in its box",
        [](CaseCheck& c, FormsPlatform& p) { forms_contract::AClickOnAnOption(c, p, false); } },
};

} // namespace Trelvo_counter2::testing
