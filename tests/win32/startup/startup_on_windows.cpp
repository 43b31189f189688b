// The counter's window as it starts, in a window of the test's own under
// Wine: its first frame waits for neither the accessibility annotations nor
// the illustration, and both are there one second after it.
#include "accessibility.h"
#include "child_windows.h"
#include "counter_under_test.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "wide_text.h"

#include <windows.h>

#include <chrono>
#include <set>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// The names every control was given, as a screen reader gets them.
std::set<std::string> GivenNames(win32::FormWindow& window)
{
    std::set<std::string> names;
    for (HWND control : ChildWindows(window.Handle()))
        if (const auto name = window.Annotations().Get(control, win32::AccessibleAnnotations::Property::Name))
            names.insert(win32::Narrow(*name));
    return names;
}

// How many different colours a grid of points inside the control shows: a
// drawing has many, an empty box one.
int ColoursIn(HWND control)
{
    RECT box {};
    GetClientRect(control, &box);
    HDC dc = GetDC(control);
    std::set<COLORREF> colours;
    for (int y = 1; y < 10; ++y)
        for (int x = 1; x < 10; ++x)
            colours.insert(GetPixel(dc, box.right * x / 10, box.bottom * y / 10));
    ReleaseDC(control, dc);
    return static_cast<int>(colours.size());
}

HWND PictureBoxOf(win32::FormWindow& window)
{
    for (HWND control : ChildWindows(window.Handle()))
        if (const auto name = window.Annotations().Get(control, win32::AccessibleAnnotations::Property::Name);
            name && win32::Narrow(*name).rfind("イラスト", 0) == 0)
            return control;
    return nullptr;
}

} // namespace

int main()
{
    CounterUnderTest counter("startup_on_windows");
    PlainHarness harness;
    MainForm& form = counter.form;
    win32::FormWindow& window = counter.window;

    form.Show(); // returns with the first frame drawn

    harness.Run("the first frame waits for neither the annotations nor the illustration", [&](CaseCheck& check) {
        CASE_TRUE(check, !window.Annotations().Started());
        HWND picture = PictureBoxOf(window);
        CASE_TRUE(check, picture != nullptr);
        CASE_EQUAL(check, ColoursIn(picture), 1); // the box's background alone, for now
    });

    PumpFor(std::chrono::seconds(1));

    harness.Run("one second after it, the annotations are handed over", [&](CaseCheck& check) {
        CASE_TRUE(check, window.Annotations().Started());
        const std::set<std::string> names = GivenNames(window);
        for (const char* name : { "開始", "停止", "閉じる", "回数", "スペースキー入力", "現在の日時",
                 "イラスト：階段を上る二人と応援するねこ", "記録の保存" })
            CASE_TRUE(check, names.count(name) == 1);
    });

    harness.Run("one second after it, the illustration is drawn", [&](CaseCheck& check) {
        HWND picture = PictureBoxOf(window);
        CASE_TRUE(check, picture != nullptr && ColoursIn(picture) > 20);
    });

    return harness.Finish();
}
