#pragma once

#include "control_of.h"

namespace Trelvo_counter2::win32 {

class ControlHost;

// The forms layer's Painter over GDI: design pixels scaled to the window's
// DPI, a pen per line, the design font (or its stand-in) from the window's
// font cache.
class GdiPainter final : public forms::Painter {
public:
    GdiPainter(HDC dc, ControlHost& host, int dpi);

    void FillRectangle(int x, int y, int width, int height, forms::Color color) override;
    void DrawLine(forms::Point from, forms::Point to, forms::Color color, int thickness) override;
    void DrawPolyline(const std::vector<forms::Point>& points, forms::Color color, int thickness) override;
    void DrawText(int x, int y, const std::string& text, const forms::Font& font, forms::Color color) override;
    forms::Size MeasureText(const std::string& text, const forms::Font& font) override;

private:
    int ToDevice(int design) const;
    int ToDesign(int device) const;

    HDC dc_;
    ControlHost& host_;
    int dpi_;
};

// A surface the window's code draws itself (STATIC, owner-drawn): painted
// whole into a bitmap of its size, then copied, so it never flickers.
class DrawingSurface final : public ControlOf<forms::DrawingSurface> {
public:
    DrawingSurface(ControlHost& host, int id);

    void SetTabStop(bool stop) override { SetTabStopStyle(stop); }
    void Invalidate() override;
    void SetDescription(const std::string& description) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

    // Paints into `dc` as onto the screen, `size` in device pixels (tests).
    void PaintInto(HDC dc, SIZE size);

protected:
    WindowKind Kind() const override { return { L"STATIC", SS_OWNERDRAW, 0 }; }
    // A surface that is a tab stop shows that it has the keyboard.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace Trelvo_counter2::win32
