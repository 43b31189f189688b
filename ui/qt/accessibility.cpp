#include "accessibility.h"

#include "control_colors.h"
#include "form_window.h"
#include "picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace Trelvo_counter2 {

namespace {

const char* const kKind = "accessibleKind";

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
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString Value() const { return static_cast<const QLabel*>(widget())->text(); }
};

// The focus warning: an alert, showing only while it can be seen.
class WarningAccessible : public QAccessibleWidget {
public:
    explicit WarningAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::AlertMessage)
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

void AnnounceWarning(QWidget* label, bool started)
{
    QAccessibleEvent event(label, started ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
}

} // namespace Trelvo_counter2
