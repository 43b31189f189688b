#include "message_box.h"

#include "control_colors.h"

#include <QMessageBox>

namespace Trelvo_counter2 {

void ShowMessage(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setPalette(DesignPalette()); // a window of its own, so it inherits none
    box.exec();
}

} // namespace Trelvo_counter2
