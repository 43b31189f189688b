// The settings window's error texts, as Windows draws them, under the
// default scheme and the contrast themes' colours (with the contrast flag,
// and without it, as Wine draws the same colours, and as a person's own
// dark scheme is): readable on the window's back, 4.5 : 1 at the least,
// and gone once the field is put right.
#include "contrast_schemes.h"
#include "form_window.h"
#include "forms/application.h"
#include "child_windows.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "settings/settings_in_force.h"
#include "settings_form.h"
#include "shown_colors.h"
#include "window_names.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;
using namespace std::chrono_literals;

namespace {

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

forms::Color FromColorRef(COLORREF c)
{
    return forms::Color { GetRValue(c), GetGValue(c), GetBValue(c) };
}

// The colours the window gives the label to draw in, as it answers the
// label's own WM_CTLCOLORSTATIC.
struct Drawn {
    forms::Color text, back;
};
Drawn DrawnColors(HWND form, HWND label)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    const Drawn drawn { FromColorRef(GetTextColor(dc)), FromColorRef(GetBkColor(dc)) };
    DeleteDC(dc);
    return drawn;
}

std::vector<Scheme> Schemes()
{
    std::vector<Scheme> schemes { kDefaultScheme };
    for (const Scheme& scheme : kContrastSchemes) {
        schemes.push_back(scheme);
        Scheme asColoursAlone = scheme; // a person's own dark scheme, or Wine's drawing of the theme
        asColoursAlone.palette.highContrast = false;
        schemes.push_back(asColoursAlone);
    }
    return schemes;
}

void CheckErrorText(CaseCheck& check, const Scheme& scheme)
{
    SettingsInForce settings; // the defaults, no file
    SettingsForm form(settings);
    form.Show();
    auto& window = dynamic_cast<win32::FormWindow&>(form.Peer());
    window.UsePalette(scheme.palette);
    HWND box = nullptr, error = nullptr, save = nullptr;
    // Names reach the windows once the first frame is drawn.
    if (!CASE_TRUE(check, PumpUntil([&] {
            box = ChildNamed(window.Handle(), L"textBox_weight");
            error = ChildNamed(window.Handle(), L"label_weightError");
            save = ChildNamed(window.Handle(), L"btn_save");
            return box && error && save;
        }, 15s)))
        return;
    SetWindowTextW(box, L"重い");
    SendMessageW(save, BM_CLICK, 0, 0);
    if (!CASE_TRUE(check, PumpUntil([&] { return !TextOf(error).empty(); }, 15s)))
        return;
    const Drawn drawn = DrawnColors(window.Handle(), error);
    const forms::Color windowBack = win32::ShownColors(scheme.palette, win32::Surface::Window,
        forms::SystemColors::GradientActiveCaption, forms::SystemColors::GradientActiveCaption)
                                        .back;
    CASE_TRUE(check, drawn.back == windowBack);
    CASE_TRUE(check, Contrast(drawn.text, windowBack) >= 4.5);
    // Put right, the field's error goes without another save.
    SetWindowTextW(box, L"60");
    CASE_TRUE(check, PumpUntil([&] { return TextOf(error).empty(); }, 15s));
    CASE_TRUE(check, form.IsOpen());
    form.Close();
    PumpUntil([&] { return !IsWindow(window.Handle()); }, 15s);
}

} // namespace

int main()
{
    forms::Application application("settings_errors_on_windows");
    forms::Application::EnableVisualStyles();
    PlainHarness harness;
    for (const Scheme& scheme : Schemes())
        harness.Run(std::string("settings error text / ") + scheme.name
                + (scheme.palette.highContrast ? "" : " (the colours alone)"),
            [&](CaseCheck& check) { CheckErrorText(check, scheme); });
    return harness.Finish();
}
