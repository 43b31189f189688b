// The counter's captions that size themselves to their text, in the font
// that stands in for MS UI Gothic where it is missing (as in this Wine
// prefix, which has no Windows fonts): each stops short of the value field
// it names, and its text shows whole in the room it has.
#include "counter_under_test.h"
#include "child_windows.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "window_names.h"

#include <windows.h>

#include <chrono>
#include <string>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;
using namespace std::chrono_literals;

namespace {

struct CaptionCase {
    const char* name;
    const wchar_t* caption;
    const wchar_t* field;
};

const CaptionCase kCaptions[] = {
    { "スタート", L"label1", L"label_stime" },
    { "カウント", L"label2", L"label_ctime" },
    { "かかった時間", L"label3", L"label_diftime" },
    { "平均時間／回", L"label6", L"label_avetime" },
};

// The text's width in the font the caption draws it with now.
int DrawnTextWidth(HWND caption)
{
    wchar_t text[128] = {};
    const int length = GetWindowTextW(caption, text, 128);
    HDC dc = GetDC(caption);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0)));
    SIZE size {};
    GetTextExtentPoint32W(dc, text, length, &size);
    SelectObject(dc, old);
    ReleaseDC(caption, dc);
    return size.cx;
}

} // namespace

int main()
{
    CounterUnderTest counter("captions_on_windows");
    counter.form.Show();
    const HWND window = counter.window.Handle();
    PlainHarness harness;
    harness.RunTable("a caption beside its value field", kCaptions, [&](CaseCheck& check, const CaptionCase& row) {
        HWND caption = nullptr, field = nullptr;
        // Names reach the windows once the first frame is drawn.
        if (!CASE_TRUE(check, PumpUntil([&] {
                caption = ChildNamed(window, row.caption);
                field = ChildNamed(window, row.field);
                return caption && field;
            }, 15s)))
            return;
        RECT captionRect {}, fieldRect {}, room {};
        GetWindowRect(caption, &captionRect);
        GetWindowRect(field, &fieldRect);
        GetClientRect(caption, &room);
        CASE_TRUE(check, captionRect.right <= fieldRect.left);
        CASE_TRUE(check, DrawnTextWidth(caption) <= room.right);
        if (!check.Passed())
            std::printf("     caption %ld..%ld, field from %ld, text %d px in %ld\n", captionRect.left,
                captionRect.right, fieldRect.left, DrawnTextWidth(caption), room.right);
    });
    return harness.Finish();
}
