// The forms layer's drawing surface over Qt: what a paint handler draws is
// where it says, at every scale, and a screen reader reads it as a chart.
#include "form_peer.h"
#include "form_window.h"
#include "forms/form.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>

using namespace Trelvo_counter2;
using forms::Color;
using forms::Point;

namespace {

// A window with one surface that draws a bar, a line, a polyline and a text.
class SurfaceForm : public forms::Form {
public:
    SurfaceForm()
    {
        forms::FormPeer& window = Peer();
        surface = &window.NewDrawingSurface();
        // The tests look the widget up by this name with findChild; the accessible name below is
        // separate.
        surface->SetName("surface");
        surface->SetBounds(10, 10, 200, 100);
        surface->SetAccessibleName("グラフ");
        surface->SetDescription("過去8週間：合計 3回");
        surface->Paint = [this](forms::Painter& painter, forms::Size size) {
            ++paints;
            seenSize = size;
            painter.FillRectangle(0, 0, size.Width, size.Height, Color::White);
            painter.FillRectangle(20, 40, 30, 60, Color::Navy); // a bar
            painter.DrawLine({ 0, 99 }, { 199, 99 }, Color::Black);
            painter.DrawPolyline({ { 100, 80 }, { 140, 20 }, { 180, 80 } }, Color::Red, 3);
            textSize = painter.MeasureText("12/14", forms::Font { forms::kMsUiGothic, 9 });
            painter.DrawText(60, 5, "12/14", forms::Font { forms::kMsUiGothic, 9 }, Color::Black);
        };
        window.SetFixedClientSize(220, 120);
    }
    // Disposes while the counters and sizes that Paint writes through this are still alive.
    ~SurfaceForm() override { Dispose(); }

    forms::DrawingSurface* surface = nullptr;
    int paints = 0;
    forms::Size seenSize;
    forms::Size textSize;
};

// Takes design coordinates and reads the device pixel there. At scale 1.5, (35, 70) becomes (52,
// 105), the fractions cut off.
QColor At(const QImage& image, int x, int y, qreal scale)
{
    return image.pixelColor(int(x * scale), int(y * scale));
}

} // namespace

// Each test builds its own form, so paint counts and sizes do not carry over between them.
class DrawingSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void drawsWhereItSays()
    {
        SurfaceForm form;
        FormWindow& window = forms::qt::WindowOf(form);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* widget = window.findChild<QWidget*>("surface");
        QVERIFY(widget != nullptr);
        QTRY_VERIFY(form.paints > 0);
        // The handler is told the size in design pixels, so this holds at every device pixel
        // ratio.
        QCOMPARE(form.seenSize, (forms::Size { 200, 100 }));

        // Grabbing renders the widget afresh, which runs the Paint handler again. The image is in
        // device pixels, hence the scale for each lookup.
        const QImage image = widget->grab().toImage();
        const qreal scale = widget->devicePixelRatioF();
        QCOMPARE(At(image, 35, 70, scale), QColor(0, 0, 0x80));   // inside the bar
        QCOMPARE(At(image, 10, 70, scale), QColor(Qt::white));    // beside it
        QCOMPARE(At(image, 55, 70, scale), QColor(Qt::white));
        QCOMPARE(At(image, 100, 99, scale), QColor(Qt::black));   // the axis
        // One row under the peak at (140, 20). Red blended with the white ground keeps a red value
        // of 255, so smoothing of the edge does not matter.
        QCOMPARE(At(image, 140, 21, scale).red(), 255);           // the line's peak
        QVERIFY(form.textSize.Width > 20 && form.textSize.Height >= 9);
        // Glyph shapes depend on the font, so one dark pixel within the measured box is enough,
        // and both loops stop at the first.
        bool inked = false; // the text drew dark pixels where it was put
        for (int x = 60; x < 60 + form.textSize.Width && !inked; ++x)
            for (int y = 5; y < 5 + form.textSize.Height && !inked; ++y)
                inked = At(image, x, y, scale).lightness() < 128;
        QVERIFY(inked);

        // Read after the grab, so that the grab's own painting is not taken for the repaint that
        // Invalidate asks for.
        const int before = form.paints;
        form.surface->Invalidate();
        QTRY_VERIFY(form.paints > before);
    }

    void aScreenReaderReadsAChart()
    {
        SurfaceForm form;
        // The form is not shown here; the interface is asked of the widget directly. Qt owns the
        // returned pointer, so the test does not delete it.
        QAccessibleInterface* chart
            = QAccessible::queryAccessibleInterface(forms::qt::WindowOf(form).findChild<QWidget*>("surface"));
        QVERIFY(chart != nullptr);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("グラフ"));
        QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("過去8週間：合計 3回"));
        // The chart is only to be read, so it must not report itself as something that takes the
        // keyboard focus.
        QVERIFY(!chart->state().focusable);
    }
};

// Creates the QApplication that widgets need before any test builds a form.
QTEST_MAIN(DrawingSurfaceTest)
#include "test_drawing_surface.moc"
