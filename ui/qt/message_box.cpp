/*
 * Builds each modal box on the stack and runs it with exec(), which blocks the caller in a nested
 * event loop until the box closes; a question's answer is read before the box and its buttons are
 * destroyed.
 */
#include "message_box.h"

#include "control_colors.h"

#include <QMessageBox>
#include <QPushButton>

namespace Trelvo_counter2 {

void ShowMessage(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setPalette(DesignPalette()); // a window of its own, so it inherits none
    box.exec();
}

bool AskYesNo(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("questionBox"));
    box.setPalette(DesignPalette());
    QAbstractButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QAbstractButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(static_cast<QPushButton*>(yes));
    // Esc or closing the box then counts as a click on this button, so the comparison below gives
    // false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace Trelvo_counter2
