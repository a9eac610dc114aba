// SPDX-License-Identifier: MIT
// The drawing's record: it keeps the lines the canvas can show and no
// others, joins a stroke's segments into one polyline, and never holds more
// than its budget, until a fill of the whole surface starts it afresh.
#include "drawing/drawingrecord.h"

#include <QTest>

#include "drawing/canvas.h"
#include "support/windowtestbase.h"

namespace {

struct RecordedLineRow {
    QPoint from{};
    QPoint to{};
    int width = 1;
    bool recorded = false;
};

int polylines(const DrawingRecord& record) {
    return static_cast<int>(record.toSvg().value_or(QByteArray()).count("<polyline"));
}

}  // namespace

Q_DECLARE_METATYPE(RecordedLineRow)

class DrawingRecordTest : public QObject {
    Q_OBJECT

private slots:
    void recordKeepsWhatCanShow_data();
    void recordKeepsWhatCanShow();
    void strokesJoin();
    void staysWithinItsBudget();
};

void DrawingRecordTest::recordKeepsWhatCanShow_data() {
    QTest::addColumn<RecordedLineRow>("row");
    QTest::newRow("inside") << RecordedLineRow{
        .from = {10, 10}, .to = {20, 30}, .width = 2, .recorded = true};
    QTest::newRow("across, both ends off")
        << RecordedLineRow{.from = {-100, -90}, .to = {700, 650}, .width = 2, .recorded = true};
    // The 2-pixel pen at x = 561 reaches back over the last column.
    QTest::newRow("beside the right edge")
        << RecordedLineRow{.from = {561, 10}, .to = {561, 50}, .width = 2, .recorded = true};
    QTest::newRow("left of the surface")
        << RecordedLineRow{.from = {-100, 10}, .to = {-50, 300}, .width = 2, .recorded = false};
    QTest::newRow("above the surface")
        << RecordedLineRow{.from = {-100, -100}, .to = {700, -100}, .width = 2, .recorded = false};
    QTest::newRow("below, beyond the pen")
        << RecordedLineRow{.from = {0, 580}, .to = {560, 700}, .width = 2, .recorded = false};
    QTest::newRow("a billion pixels away") << RecordedLineRow{
        .from = {1'000'000'000, 5}, .to = {1'000'000'000, 500}, .width = 2, .recorded = false};
    QTest::newRow("zero length") << RecordedLineRow{
        .from = {10, 10}, .to = {10, 10}, .width = 2, .recorded = false};
}

// A segment whose pen cannot reach the surface, like the zero-length one,
// paints nothing and leaves the record (and with it the SVG) empty.
void DrawingRecordTest::recordKeepsWhatCanShow() {
    QFETCH(RecordedLineRow, row);
    Canvas canvas(kSurface);
    DrawingRecord record(kSurface);
    canvas.setRecord(&record);
    canvas.setPenColor(QColor::fromRgb(kBlack));
    canvas.setPenWidth(row.width);
    canvas.moveTo(row.from);
    canvas.lineTo(row.to);
    QCOMPARE(record.bytes() > 0, row.recorded);
    QCOMPARE(record.toSvg().value_or(QByteArray()).contains("<polyline"), row.recorded);
    if (!row.recorded) QVERIFY(painted(canvas.image()).isEmpty());
}

// A segment that starts where the last one ended, with the same pen, goes
// on in the same polyline; another pen, or a gap, starts a new one.
void DrawingRecordTest::strokesJoin() {
    DrawingRecord record(kSurface);
    record.addLine({10, 10}, {20, 10}, kBlack, 2);
    record.addLine({20, 10}, {20, 30}, kBlack, 2);
    QCOMPARE(polylines(record), 1);
    record.addLine({20, 30}, {40, 30}, kBlack, 1);  // a thinner pen
    QCOMPARE(polylines(record), 2);
    record.addLine({40, 30}, {40, 60}, kYellow, 1);  // another colour
    QCOMPARE(polylines(record), 3);
    record.addLine({50, 60}, {60, 60}, kYellow, 1);  // not where the last ended
    QCOMPARE(polylines(record), 4);
}

// Lines that never join, each a stroke of its own, until the record is too
// long: it never holds more than the budget, and stays too long, without an
// SVG, until a fill of the whole surface; a smaller fill does not count.
void DrawingRecordTest::staysWithinItsBudget() {
    DrawingRecord record(kSurface);
    int lines = 0;
    for (; !record.tooLong() && lines < 10'000'000; ++lines) {
        const int x = lines % 500;
        record.addLine({x, 10}, {x, 20 + lines % 2}, kBlack, 2);
        QVERIFY(record.bytes() <= kRecordBudgetBytes);
    }
    QVERIFY(record.tooLong());
    // A stroke of two points is more than a handful of bytes: the budget
    // holds at least tens of thousands of them, the record did not give up early.
    QVERIFY(lines > 10'000);
    QVERIFY(!record.toSvg());
    record.addLine({1, 1}, {5, 5}, kBlack, 2);
    QVERIFY(record.tooLong());
    record.addFill(QRect(0, 0, 100, 100), kWhite);
    QVERIFY(record.tooLong());
    record.addFill(QRect(QPoint(0, 0), kSurface), kWhite);
    QVERIFY(!record.tooLong());
    QCOMPARE(record.bytes(), std::size_t{0});
    QVERIFY(record.toSvg().has_value());
}

QTEST_MAIN(DrawingRecordTest)

#include "drawingrecord_test.moc"
