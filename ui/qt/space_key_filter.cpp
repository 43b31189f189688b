#include "space_key_filter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace Trelvo_counter2::forms::qt {

namespace {

const QString kIdeographicSpace = QStringLiteral("\u3000");

bool IsSpace(const QKeyEvent& key)
{
    // Shift+space types a space too; Ctrl or Alt with it are other keys (an
    // input method's switch).
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key.key() == Qt::Key_Space || key.text() == kIdeographicSpace;
}

} // namespace

SpaceKeyFilter::SpaceKeyFilter(QWidget& window, std::function<bool()> press)
    : window_(window)
    , press_(std::move(press))
{
    QCoreApplication::instance()->installEventFilter(this);
}

SpaceKeyFilter::~SpaceKeyFilter()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool SpaceKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_)
        return false;
    if (type == QEvent::InputMethod) {
        // A space the input method commits (mozc types an ideographic one)
        // comes as no key at all.
        const auto* typed = static_cast<QInputMethodEvent*>(event);
        const QString text = typed->commitString();
        return typed->preeditString().isEmpty() && (text == QLatin1String(" ") || text == kIdeographicSpace)
            && press_();
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsSpace(*key))
        return false;
    if (type == QEvent::KeyRelease) {
        const bool taken = held_;
        if (!key->isAutoRepeat())
            held_ = false;
        return taken;
    }
    if (key->isAutoRepeat())
        return held_;
    held_ = press_();
    return held_;
}

} // namespace Trelvo_counter2::forms::qt
