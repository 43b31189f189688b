// DurationText and AverageText over the whole 32-bit range (text_range_cases.h).
#include "qt_case_rows.h"
#include "counting/text_range_cases.h"

#include <QTest>

using namespace Trelvo_counter2::testing;

class TextRangeTest : public QObject {
    Q_OBJECT

private slots:
    void range_data() { RowsFrom(kTextRangeCases); }
    void range() { RUN_CHECKED_CASE(CurrentCase(kTextRangeCases)); }
};

QTEST_APPLESS_MAIN(TextRangeTest)
#include "test_text_range.moc"
