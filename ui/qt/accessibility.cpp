#include "accessibility.h"

#include "control_colors.h"
#include "form_window.h"
#include "picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace Trelvo_counter2 {

namespace {

const char* const kKind = "accessibleKind";
const char* const kAnnouncerName = "announcer";

// Where the widget is on the screen, also while it is hidden: Qt would answer
// an empty rectangle at the screen's origin, outside the window, and a
// magnifier or a review cursor following the object would leave the window.
QRect PlacedRect(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (widget->isVisible() || parent == nullptr)
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return QRect(parent->mapToGlobal(widget->pos()), widget->size());
}

// A read-only label named by its meaning; its text is the value.
class ValueFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ValueFieldAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QRect rect() const override { return PlacedRect(widget()); }

    // QAccessibleTextInterface: the whole text, nothing selectable.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        return Value().mid(startOffset, endOffset - startOffset);
    }
    using QAccessibleWidget::text;
    int characterCount() const override { return int(Value().size()); }
    // Where each character is drawn, on the screen: a screen reader's review
    // of the window reads only text it can place.
    QRect characterRect(int offset) const override
    {
        const QString value = Value();
        if (offset < 0 || offset >= value.size())
            return {};
        const QRect line = TextLine(value);
        const QFontMetrics metrics(widget()->font());
        const int x = line.left() + metrics.horizontalAdvance(value.left(offset));
        const QRect character(x, line.top(), metrics.horizontalAdvance(value.at(offset)), line.height());
        return character.translated(widget()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const QLabel* Label() const { return static_cast<const QLabel*>(widget()); }
    QString Value() const { return Label()->text(); }
    // The text's line inside the label, placed as the label aligns it.
    QRect TextLine(const QString& value) const
    {
        const QFontMetrics metrics(Label()->font());
        const QSize size(metrics.horizontalAdvance(value), metrics.height());
        return QStyle::alignedRect(Label()->layoutDirection(), Label()->alignment(), size, Label()->contentsRect());
    }
};

// The focus warning: a notification, showing only while it can be seen. A
// screen reader speaks a notification that starts showing even while
// another program has the focus, which is just when the warning shows; Orca
// says nothing for an alert that shows.
class WarningAccessible : public QAccessibleWidget {
public:
    explicit WarningAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (ForeColor(widget()) == BackColor(widget()))
            state.invisible = true; // drawn in the window's colour on the window's colour
        return state;
    }
};

// What a control tells the screen reader at once: a notification, never
// seen, that shows for a moment with the message as its name. Orca 43
// speaks a notification that shows wherever it is; it would drop a text
// change outside the focused object, and Qt 6.4 sends a description change
// without the new description, which Orca cannot speak.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    // A point at the control's top left corner.
    QRect rect() const override { return PlacedRect(widget()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // Asked once per class up the hierarchy: answer for the object's own.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QString kind = widget->property(kKind).toString();
    if (auto* label = qobject_cast<QLabel*>(widget); label && kind == QLatin1String("value"))
        return new ValueFieldAccessible(label);
    if (auto* label = qobject_cast<QLabel*>(widget); label && kind == QLatin1String("warning"))
        return new WarningAccessible(label);
    if (kind == QLatin1String("announcer"))
        return new AnnouncerAccessible(widget);
    if (kind == QLatin1String("chart"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (qobject_cast<FormWindow*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (qobject_cast<PictureBox*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void MarkValueField(QWidget* label) { label->setProperty(kKind, QStringLiteral("value")); }
void MarkWarning(QWidget* label) { label->setProperty(kKind, QStringLiteral("warning")); }
void MarkChart(QWidget* surface) { surface->setProperty(kKind, QStringLiteral("chart")); }

void AnnounceDescription(QWidget* control, const QString& description)
{
    control->setAccessibleDescription(description);
    auto* announcer = control->findChild<QWidget*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QWidget(control);
        announcer->setObjectName(QLatin1String(kAnnouncerName));
        announcer->setProperty(kKind, QStringLiteral("announcer"));
        announcer->setGeometry(0, 0, 0, 0);
        announcer->hide();
    }
    announcer->setAccessibleName(description);
    QAccessibleEvent event(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void AnnounceWarning(QWidget* label, bool started)
{
    QAccessibleEvent event(label, started ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
}

} // namespace Trelvo_counter2
