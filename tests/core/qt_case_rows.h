#pragma once

// Qt Test rows from the shared case tables: one row per case, named after it,
// holding the case's index in its table.
#include "case_check.h"

#include <QTest>

#include <cstddef>

namespace Trelvo_counter2::testing {

template <typename Case, std::size_t N>
void RowsFrom(const Case (&table)[N])
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < N; ++i)
        QTest::newRow(table[i].name) << static_cast<int>(i);
}

// The case of the current row.
template <typename Case, std::size_t N>
const Case& CurrentCase(const Case (&table)[N])
{
    const int row = *static_cast<int*>(QTest::qData("row", qMetaTypeId<int>()));
    return table[row];
}

} // namespace Trelvo_counter2::testing

// Runs a case that reports through CaseCheck and fails the row with its report.
#define RUN_CHECKED_CASE(testCase)                                    \
    do {                                                              \
        Trelvo_counter2::testing::CaseCheck check_;                   \
        (testCase).run(check_);                                       \
        QVERIFY2(check_.Passed(), qPrintable(QString::fromStdString(check_.Report()))); \
    } while (false)
