#include "message_box.h"

#include <QMessageBox>

namespace Trelvo_counter2 {

void ShowMessage(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

} // namespace Trelvo_counter2
