// The forms layer's drawing surface and list view over Win32, in a window of
// the test's own under Wine: what a paint handler draws is where it says, on
// screen and at twice the scale; a list's rows read back with LVM_GETITEMTEXT
// as another program reads them.
#include "drawing_surface.h"
#include "form_window.h"
#include "forms/application.h"
#include "forms/form.h"
#include "gdi_handles.h"
#include "list_view.h"

#include <commctrl.h>
#include "message_pump.h"
#include "plain_harness.h"

#include <windows.h>

#include <chrono>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;
using forms::Color;

namespace {

// One form carries a painted surface and a two-column list, and main shows it once and puts it
// through four checks in order. The first waits for the Paint handler to run, and the second reads
// back the screen pixels that handler left, so it relies on the first. The third draws with a
// painter of its own into a memory bitmap, and the last replaces the list's rows and queries the
// native control by message. The harness gathers the results into the exit code.
class SurfaceForm : public forms::Form {
public:
    SurfaceForm()
    {
        forms::FormPeer& window = Peer();
        window.SetText("surface test");
        surface = &window.NewDrawingSurface();
        surface->SetBounds(10, 10, 200, 100);
        surface->SetAccessibleName("グラフ");
        // Coordinates are design pixels. The bar covers x 20 to 49 and y 40 to 99, and the black
        // line drawn after it takes over row 99, the surface's last.
        surface->Paint = [this](forms::Painter& painter, forms::Size size) {
            ++paints;
            seenSize = size;
            painter.FillRectangle(0, 0, size.Width, size.Height, Color::White);
            painter.FillRectangle(20, 40, 30, 60, Color::Navy);
            painter.DrawLine({ 0, 99 }, { 199, 99 }, Color::Black);
            painter.DrawPolyline({ { 100, 80 }, { 140, 20 }, { 180, 80 } }, Color::Red, 3);
            textSize = painter.MeasureText("12/14", forms::Font { forms::kMsUiGothic, 9 });
            painter.DrawText(60, 5, "12/14", forms::Font { forms::kMsUiGothic, 9 }, Color::Black);
        };
        list = &window.NewListView();
        list->SetBounds(10, 115, 200, 80);
        list->SetColumns({ { "日付", 90 }, { "回数", 50, forms::HorizontalAlignment::Right } });
        window.SetFixedClientSize(220, 200);
    }
    // Called while the fields that Paint reaches through its captured this still exist; the base
    // destructor runs after they are gone.
    ~SurfaceForm() override { Dispose(); }

    HWND SurfaceWindow() const { return dynamic_cast<win32::DrawingSurface*>(surface)->Handle(); }

    HWND ListWindow() const { return dynamic_cast<win32::ListView*>(list)->Handle(); }

    forms::DrawingSurface* surface = nullptr;
    forms::ListView* list = nullptr;
    int paints = 0;
    forms::Size seenSize;
    forms::Size textSize;
};

// Packs the color as GetPixel returns it, red in the low byte: Navy (0, 0, 0x80) becomes
// 0x00800000.
COLORREF Expected(Color color) { return RGB(color.R, color.G, color.B); }

} // namespace

int main()
{
    forms::Application application("surface_on_windows");
    forms::Application::EnableVisualStyles();
    PlainHarness harness;
    SurfaceForm form;
    form.Show();

    harness.Run("the surface is painted with its size in design pixels", [&](CaseCheck& check) {
        // Painting arrives as a window message, so messages must be pumped before the count can
        // rise.
        CASE_TRUE(check, PumpUntil([&] { return form.paints > 0; }));
        CASE_EQUAL(check, form.seenSize.Width, 200);
        CASE_EQUAL(check, form.seenSize.Height, 100);
        CASE_TRUE(check, form.textSize.Width > 20 && form.textSize.Height >= 9);
    });

    harness.Run("what is drawn is where it says, on the screen", [&](CaseCheck& check) {
        RECT box {};
        GetClientRect(form.SurfaceWindow(), &box);
        // Physical pixels per design pixel. A client width of 250 gives 1.25, and (35, 70) is then
        // read at (43, 87), the fractions cut off.
        const double scale = box.right / 200.0;
        HDC dc = GetDC(form.SurfaceWindow());
        const auto at = [&](int x, int y) { return GetPixel(dc, int(x * scale), int(y * scale)); };
        CASE_EQUAL(check, at(35, 70), Expected(Color::Navy));
        CASE_EQUAL(check, at(10, 70), Expected(Color::White));
        CASE_EQUAL(check, at(55, 70), Expected(Color::White));
        CASE_EQUAL(check, at(100, 99), Expected(Color::Black));
        // Just under the peak at (140, 20). Only red is compared, because an edge pixel blended
        // from red and white still has 255 there.
        CASE_EQUAL(check, GetRValue(at(140, 22)), 255);
        ReleaseDC(form.SurfaceWindow(), dc);
    });

    harness.Run("at twice the scale every place doubles", [&](CaseCheck& check) {
        // Painted into a bitmap of twice the surface's size, as at 192 dpi.
        HDC screen = GetDC(nullptr);
        win32::MemoryDC buffer(screen);
        // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give
        // a bitmap without colors.
        win32::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, 400, 200));
        ReleaseDC(nullptr, screen);
        // Declared after the bitmap so that it is destroyed first; GDI does not delete a bitmap
        // still selected into a DC.
        win32::SelectedObject selected(buffer.get(), bitmap.get());
        // 192 dpi is twice the standard 96, whatever the real screen uses.
        win32::GdiPainter painter(buffer.get(), dynamic_cast<win32::FormWindow&>(form.Peer()), 192);
        painter.FillRectangle(0, 0, 200, 100, Color::White);
        painter.FillRectangle(20, 40, 30, 60, Color::Navy);
        // Doubled, the bar covers x 40 to 99 and y 80 to 199. The samples lie just inside and
        // outside its edges, and (99, 199) is its last pixel.
        CASE_EQUAL(check, GetPixel(buffer.get(), 41, 81), Expected(Color::Navy));
        CASE_EQUAL(check, GetPixel(buffer.get(), 38, 81), Expected(Color::White));
        CASE_EQUAL(check, GetPixel(buffer.get(), 101, 81), Expected(Color::White));
        CASE_EQUAL(check, GetPixel(buffer.get(), 99, 199), Expected(Color::Navy));
    });

    harness.Run("a list's rows read back as another program reads them", [&](CaseCheck& check) {
        form.list->SetRows({ { "2026/12/14", "30" }, { "2026/12/13（途中）", "12" } });
        const HWND list = form.ListWindow();
        CASE_EQUAL(check, static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), 2);
        // The row goes in wParam and the column in iSubItem. The control copies the text into the
        // zeroed buffer, so a cell that yields nothing reads as an empty string.
        const auto cell = [&](int row, int column) {
            wchar_t buffer[64] {};
            LVITEMW item {};
            item.iSubItem = column;
            item.pszText = buffer;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            return std::wstring(buffer);
        };
        CASE_TRUE(check, cell(1, 0) == L"2026/12/13（途中）");
        CASE_TRUE(check, cell(0, 1) == L"30");
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        CASE_EQUAL(check, static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)), 2);
        std::vector<std::vector<std::string>> many(100000, { "2026/12/14", "30" });
        // A second SetRows replaces the first two rows: the count must be 100000, not 100002.
        form.list->SetRows(std::move(many));
        CASE_EQUAL(check, static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), 100000);
    });

    form.Close();
    return harness.Finish();
}
