// The forms layer's list view over Qt: rows under headings, a long list
// taken at once, the keyboard and a screen reader starting at the first row.
#include "form_peer.h"
#include "form_window.h"
#include "forms/form.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeView>

using namespace Trelvo_counter2;

namespace {

class ListForm : public forms::Form {
public:
    ListForm()
    {
        list = &Peer().NewListView();
        list->SetName("list");
        list->SetBounds(0, 0, 300, 200);
        list->SetAccessibleName("運動の一覧");
        list->SetTabStop(true);
        list->SetColumns({ { "日付", 90 }, { "回数", 50, forms::HorizontalAlignment::Right } });
        Peer().SetFixedClientSize(300, 200);
    }
    ~ListForm() override { Dispose(); }
    forms::ListView* list = nullptr;
};

QString Cell(QTreeView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

} // namespace

class ListViewTest : public QObject {
    Q_OBJECT

private slots:
    void rowsUnderHeadings()
    {
        ListForm form;
        auto* view = forms::qt::WindowOf(form).findChild<QTreeView*>("list");
        QVERIFY(view != nullptr);
        form.list->SetRows({ { "2026/12/14", "30" }, { "2026/12/13（途中）", "12" } });
        QCOMPARE(view->model()->rowCount(), 2);
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("日付"));
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("回数"));
        QCOMPARE(Cell(view, 1, 0), QStringLiteral("2026/12/13（途中）"));
        QCOMPARE(view->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
            int(Qt::AlignRight));
        QVERIFY(view->focusPolicy() & Qt::TabFocus);
        // New rows replace the old ones.
        form.list->SetRows({ { "2026/12/15", "40" } });
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(Cell(view, 0, 1), QStringLiteral("40"));
    }

    // The first row becomes current when the list gets the keyboard, and
    // again after new rows; before, no row is current: Qt tells a screen
    // reader the current row is focused, wherever the keyboard is.
    void theKeyboardStartsAtTheFirstRow()
    {
        ListForm form;
        auto* view = forms::qt::WindowOf(form).findChild<QTreeView*>("list");
        form.list->SetRows({ { "2026/12/14", "30" }, { "2026/12/13", "12" } });
        QVERIFY(!view->currentIndex().isValid());
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&forms::qt::WindowOf(form)));
        // The row with the keyboard is selected, so that it is plainly seen.
        const auto selectedRows = [&] {
            QList<int> rows;
            for (const QModelIndex& index : view->selectionModel()->selectedRows())
                rows << index.row();
            return rows;
        };
        view->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(view->currentIndex().row(), 0);
        QTRY_COMPARE(selectedRows(), QList<int> { 0 });
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(selectedRows(), QList<int> { 1 });
        // Leaving the list leaves no row current or selected; coming back, the row it had.
        view->clearFocus();
        QTRY_VERIFY(!view->currentIndex().isValid());
        QCOMPARE(selectedRows(), QList<int> {});
        view->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(view->currentIndex().row(), 1);
        QTRY_COMPARE(selectedRows(), QList<int> { 1 });
        form.list->SetRows({ { "2026/12/15", "40" }, { "2026/12/14", "30" } });
        QCOMPARE(view->currentIndex().row(), 0);
        QCOMPARE(selectedRows(), QList<int> { 0 });
    }

    // A click on a row of a list without the keyboard makes that row the
    // current one (the one Delete and the row menu act on), not the row
    // the list had before; the button is held as a person holds it.
    void aClickGivesTheKeyboardToTheClickedRow()
    {
        ListForm form;
        auto* view = forms::qt::WindowOf(form).findChild<QTreeView*>("list");
        form.list->SetRows({ { "2026/12/15", "40" }, { "2026/12/14", "30" }, { "2026/12/13", "12" } });
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&forms::qt::WindowOf(form)));
        // The keyboard on the first row (selected once the list's focus has
        // been told), then elsewhere.
        view->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(view->selectionModel()->selectedRows().size(), 1);
        view->clearFocus();
        QTRY_VERIFY(!view->currentIndex().isValid());
        const QPoint third = view->visualRect(view->model()->index(2, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, third);
        QTest::qWait(100);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, third);
        QVERIFY(view->hasFocus());
        QCOMPARE(view->currentIndex().row(), 2);
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view->selectionModel()->selectedRows().first().row(), 2);
    }

    void aScreenReaderReadsATable()
    {
        ListForm form;
        form.list->SetRows({ { "2026/12/14", "30" } });
        form.Show(); // the tree lays its rows out for a reader once shown
        QVERIFY(QTest::qWaitForWindowExposed(&forms::qt::WindowOf(form)));
        QAccessibleInterface* list
            = QAccessible::queryAccessibleInterface(forms::qt::WindowOf(form).findChild<QTreeView*>("list"));
        QVERIFY(list != nullptr);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("運動の一覧"));
        QVERIFY(list->tableInterface() != nullptr);
        QCOMPARE(list->tableInterface()->rowCount(), 1);
        QCOMPARE(list->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("30"));
    }

    // Ten years of daily workouts and more go in at once.
    void aLongListIsTakenWhole()
    {
        ListForm form;
        std::vector<std::vector<std::string>> rows(100000, { "2026/12/14", "30" });
        form.list->SetRows(std::move(rows));
        auto* view = forms::qt::WindowOf(form).findChild<QTreeView*>("list");
        QCOMPARE(view->model()->rowCount(), 100000);
    }
};

QTEST_MAIN(ListViewTest)
#include "test_list_view.moc"
