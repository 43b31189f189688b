// Qt's own texts in the program's windows, in the system's language as the
// program's start leaves them: the buttons of a message box and of the save
// dialog read 保存 and キャンセル under a Japanese locale, and stay Qt's
// English under the C locale. Run once with LANG=ja_JP.UTF-8 and once with
// LANG=C (tests/CMakeLists.txt).
#include "forms/application.h"
#include "forms/form.h"
#include "save_file_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace Trelvo_counter2;

namespace {

// A button's text as read aloud: without its key, "保存(&S)" or "&Save" as "保存" or "Save".
QString Spoken(const QAbstractButton* button)
{
    QString text = button->text();
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    return text;
}

bool JapaneseLocale()
{
    return QLocale::system().language() == QLocale::Japanese;
}

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void aMessageBoxsButtons()
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("設定"), QStringLiteral("保存しますか"),
            QMessageBox::Save | QMessageBox::Cancel);
        const QString save = Spoken(box.button(QMessageBox::Save));
        const QString cancel = Spoken(box.button(QMessageBox::Cancel));
        if (JapaneseLocale()) {
            QCOMPARE(save, QStringLiteral("保存"));
            QCOMPARE(cancel, QStringLiteral("キャンセル"));
        } else {
            QCOMPARE(save, QStringLiteral("Save"));
            QCOMPARE(cancel, QStringLiteral("Cancel"));
        }
    }

    // The program's own save dialog, as the record window opens it: its
    // buttons are read while it is open, then it is cancelled.
    void theSaveDialogsButtons()
    {
        QStringList buttons;
        QPointer<QWidget> seen;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == seen)
                return;
            seen = dialog;
            for (const QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
                for (const QAbstractButton* button : box->buttons())
                    buttons << Spoken(button);
            dialog->reject();
        });
        look.start();
        const auto chosen = ChooseSaveFile(nullptr, { "CSVに保存", "trelvo.csv", "CSV", "csv" });
        QVERIFY(!chosen.has_value());
        buttons.sort(); // in the order the dialog made them, which is not the one it shows
        QStringList expected = JapaneseLocale() ? QStringList { QStringLiteral("保存"), QStringLiteral("キャンセル") }
                                                : QStringList { QStringLiteral("Save"), QStringLiteral("Cancel") };
        expected.sort();
        QCOMPARE(buttons, expected);
    }
};

// The application as the program starts it, with its translations.
int main(int argc, char** argv)
{
    forms::Application application(argv[0]);
    forms::Application::EnableVisualStyles();
    QtTranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qt_translations.moc"
