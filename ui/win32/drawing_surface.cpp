/*
 * Lets the window's code draw a control in design pixels. A draw request reaches OnDrawItem, which
 * fills a memory bitmap with the back colour and hands it to PaintInto; that wraps the bitmap's
 * device context in a GdiPainter and raises Paint with it. The painter scales coordinates to
 * device pixels and borrows its fonts from the host. Invalidate asks for the next round.
 */
#include "drawing_surface.h"

#include "accessibility.h"
#include "dpi.h"
#include "control_host.h"
#include "gdi_handles.h"
#include "wide_text.h"
#include "forms/raise_event.h"

#include <algorithm>

namespace Trelvo_counter2::win32 {

namespace {

COLORREF ColorOf(forms::Color color)
{
    return RGB(color.R, color.G, color.B);
}

} // namespace

GdiPainter::GdiPainter(HDC dc, ControlHost& host, int dpi)
    : dc_(dc)
    , host_(host)
    , dpi_(dpi)
{
}

int GdiPainter::ToDevice(int design) const { return Scale(design, dpi_); }
int GdiPainter::ToDesign(int device) const { return MulDiv(device, 96, dpi_); }

void GdiPainter::FillRectangle(int x, int y, int width, int height, forms::Color color)
{
    // Both edges are scaled, not the width, so neighbouring rectangles meet without a gap. At 120
    // DPI, x = 1 with width 1 covers device pixels 1 up to 3, and the next rectangle starts at 3.
    const RECT box { ToDevice(x), ToDevice(y), ToDevice(x + width), ToDevice(y + height) };
    UniqueBrush brush(CreateSolidBrush(ColorOf(color)));
    FillRect(dc_, &box, brush.get());
}

void GdiPainter::DrawLine(forms::Point from, forms::Point to, forms::Color color, int thickness)
{
    DrawPolyline({ from, to }, color, thickness);
}

void GdiPainter::DrawPolyline(const std::vector<forms::Point>& points, forms::Color color, int thickness)
{
    if (points.size() < 2)
        return;
    std::vector<POINT> device;
    for (const forms::Point& point : points)
        device.push_back({ ToDevice(point.X), ToDevice(point.Y) });
    LOGBRUSH brush { BS_SOLID, ColorOf(color), 0 };
    // A line keeps at least one device pixel however thin it is asked for. The pen is declared
    // before `selected`, so it is destroyed after it: GDI does not delete a pen that is still
    // selected into a device context.
    UniqueHandle<HPEN, DeleteGdiObject> pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
        std::max(1, ToDevice(thickness)), &brush, 0, nullptr));
    SelectedObject selected(dc_, pen.get());
    Polyline(dc_, device.data(), static_cast<int>(device.size()));
}

void GdiPainter::DrawText(int x, int y, const std::string& text, const forms::Font& font, forms::Color color)
{
    SelectedObject selected(dc_, host_.FontFor(font));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, ColorOf(color));
    const std::wstring wide = Widen(text);
    TextOutW(dc_, ToDevice(x), ToDevice(y), wide.c_str(), static_cast<int>(wide.size()));
}

forms::Size GdiPainter::MeasureText(const std::string& text, const forms::Font& font)
{
    SelectedObject selected(dc_, host_.FontFor(font));
    const std::wstring wide = Widen(text);
    SIZE size {};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc_, &metrics);
    // The height is the font's, whatever the letters. Both values are rounded to whole design
    // pixels, so they can be slightly off what is drawn: 13 device pixels at 120 DPI come back as
    // 10.
    return { ToDesign(size.cx), ToDesign(metrics.tmHeight) };
}

DrawingSurface::DrawingSurface(ControlHost& host, int id)
    : ControlOf(host, id)
{
}

void DrawingSurface::Invalidate()
{
    // No erasing is asked for, because OnDrawItem covers the whole area itself.
    if (Handle())
        InvalidateRect(Handle(), nullptr, FALSE);
}

void DrawingSurface::SetDescription(const std::string& description)
{
    Annotate(AccessibleAnnotations::Property::Description, Widen(description));
}

LRESULT DrawingSurface::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // This only marks the surface for painting; by the time it is drawn, GetFocus gives the
        // new state and the focus rectangle appears or goes.
        Invalidate();
        break;
    default:
        break;
    }
    return StockMessage(message, wParam, lParam);
}

void DrawingSurface::PaintInto(HDC dc, SIZE size)
{
    GdiPainter painter(dc, host_, Dpi());
    // The handler gets the size in design pixels, matching the painter's coordinates: 300 device
    // pixels at 144 DPI are 200.
    forms::Raise(Paint, painter, forms::Size { MulDiv(size.cx, 96, Dpi()), MulDiv(size.cy, 96, Dpi()) });
}

bool DrawingSurface::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const RECT& box = item.rcItem;
    const SIZE size { box.right - box.left, box.bottom - box.top };
    MemoryDC buffer(item.hDC);
    // Made compatible with the item's device context, not the buffer's: a new memory context holds
    // a monochrome bitmap, and one made to match it would lose the colours.
    UniqueBitmap bitmap(CreateCompatibleBitmap(item.hDC, size.cx, size.cy));
    SelectedObject selected(buffer.get(), bitmap.get());
    const RECT whole { 0, 0, size.cx, size.cy };
    FillRect(buffer.get(), &whole, BackBrush());
    PaintInto(buffer.get(), size);
    if (GetFocus() == Handle()) {
        const RECT inside { 1, 1, size.cx - 1, size.cy - 1 };
        DrawFocusRect(buffer.get(), &inside);
    }
    BitBlt(item.hDC, box.left, box.top, size.cx, size.cy, buffer.get(), 0, 0, SRCCOPY);
    return true;
}

} // namespace Trelvo_counter2::win32
