// SPDX-License-Identifier: MIT
// The canvas's pixels: which ones a line paints, where its ends go, how wide
// pens and clipping behave, and what a fill of the whole surface erases.
#include "drawing/canvas.h"

#include "drawing/drawingrecord.h"

#include <QTest>
#include <cmath>

#include "support/windowtestbase.h"

namespace {

// The logical pixel that holds a device pixel (QPoint's own division rounds).
QPoint logical(QPoint device, int scale) { return {device.x() / scale, device.y() / scale}; }

QRect bounds(const QList<QPoint>& points) {
    QRect rect;
    for (const QPoint point : points) rect |= QRect(point, QSize(1, 1));
    return rect;
}

struct LineRow {
    QPoint from{};
    QPoint to{};
    int width = 1;
    QList<QPoint> expected{};  // the painted pixels, row by row
};

struct FractionalLineRow {
    QPoint from{};
    QPoint to{};
    int width = 1;
    qreal ratio = 1;
    QList<QRect> expected{};  // runs of painted device pixels, one row high
};

struct ScaledLineRow {
    QPoint from{};
    QPoint to{};
    int width = 1;
    int scale = 1;
    bool straight = false;  // horizontal, vertical or of zero length
};

struct ClippedLineRow {
    QPoint from{};
    QPoint to{};
    int width = 1;
};

}  // namespace

Q_DECLARE_METATYPE(LineRow)
Q_DECLARE_METATYPE(FractionalLineRow)
Q_DECLARE_METATYPE(ScaledLineRow)
Q_DECLARE_METATYPE(ClippedLineRow)

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void fractionalLines_data();
    void fractionalLines();
    void scaledLines_data();
    void scaledLines();
    void consecutiveSegmentsJoin_data();
    void consecutiveSegmentsJoin();
    void clippingMovesNoPixel_data();
    void clippingMovesNoPixel();
    void farEndsStayOnTheLine();
    void fillAndChanges();
    void eraseReachesEveryDevicePixel_data();
    void eraseReachesEveryDevicePixel();
    void redrawnAtAnotherRatio_data();
    void redrawnAtAnotherRatio();
    void tooLongKeepsItsBitmap();
};

void CanvasTest::lines_data() {
    QTest::addColumn<LineRow>("row");

    // The end point itself stays unpainted, in every direction.
    QTest::newRow("right") << LineRow{
        .from = {2, 3}, .to = {5, 3}, .width = 1, .expected = {{2, 3}, {3, 3}, {4, 3}}};
    QTest::newRow("left") << LineRow{
        .from = {5, 3}, .to = {2, 3}, .width = 1, .expected = {{3, 3}, {4, 3}, {5, 3}}};
    QTest::newRow("up") << LineRow{
        .from = {1, 4}, .to = {1, 1}, .width = 1, .expected = {{1, 2}, {1, 3}, {1, 4}}};
    QTest::newRow("diagonal") << LineRow{
        .from = {0, 0}, .to = {3, 3}, .width = 1, .expected = {{0, 0}, {1, 1}, {2, 2}}};
    // Halfway across the minor axis rounds up: 1 * 1 / 2 becomes 1.
    QTest::newRow("shallow") << LineRow{
        .from = {0, 0}, .to = {4, 2}, .width = 1, .expected = {{0, 0}, {1, 1}, {2, 1}, {3, 2}}};
    QTest::newRow("zero length") << LineRow{
        .from = {3, 3}, .to = {3, 3}, .width = 2, .expected = {}};
    // A 2-pixel pen covers each walked pixel and its neighbours up and left.
    QTest::newRow("wide") << LineRow{.from = {2, 2},
                                     .to = {4, 2},
                                     .width = 2,
                                     .expected = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}};
    QTest::newRow("wide, from the corner")
        << LineRow{.from = {0, 0}, .to = {0, 2}, .width = 2, .expected = {{0, 0}, {0, 1}}};
    QTest::newRow("entirely outside")
        << LineRow{.from = {-5, -5}, .to = {20, -5}, .width = 2, .expected = {}};
}

void CanvasTest::lines() {
    QFETCH(LineRow, row);

    QList<QRect> changes;
    Canvas canvas(QSize(8, 8), [&](const QRect& rect) { changes << rect; });
    canvas.setPenColor(QColor::fromRgb(kBlack));
    canvas.setPenWidth(row.width);
    canvas.moveTo(row.from);
    canvas.lineTo(row.to);
    QCOMPARE(painted(canvas.image()), row.expected);
    QCOMPARE(canvas.currentPoint(), row.to);
    // Exactly the touched rectangle is reported, once; nothing for no change.
    if (row.expected.isEmpty()) {
        QVERIFY(changes.isEmpty());
    } else {
        QCOMPARE(changes, QList<QRect>{bounds(row.expected)});
    }
}

// Device pixels worked out by hand: a logical v is device round(v x r),
// halves up; the last max(1, round(r)) device steps stay unpainted; a pen of
// width w is a square of round(w x r) reaching round(r x (w / 2)) up and left.
void CanvasTest::fractionalLines_data() {
    QTest::addColumn<FractionalLineRow>("row");
    // x 2.5 -> 3 to 7.5 -> 8, the last step left out; y 3.75 -> 4.
    QTest::newRow("right, 1.25") << FractionalLineRow{
        .from = {2, 3}, .to = {6, 3}, .width = 1, .ratio = 1.25, .expected = {{3, 4, 5, 1}}};
    // The same walk under squares of 2.5 -> 3 pixels reaching 1.25 -> 1.
    QTest::newRow("right, wide, 1.25")
        << FractionalLineRow{.from = {2, 3},
                             .to = {6, 3},
                             .width = 2,
                             .ratio = 1.25,
                             .expected = {{2, 3, 7, 1}, {2, 4, 7, 1}, {2, 5, 7, 1}}};
    // (0, 0) to (6, 3), two steps left out: across is floor((6 i + 6) / 12),
    // so (0, 0) (1, 1) (2, 1) (3, 2) (4, 2), each under a square of
    // 1.5 -> 2 pixels reaching 0.
    QTest::newRow("shallow, 1.5") << FractionalLineRow{
        .from = {0, 0},
        .to = {4, 2},
        .width = 1,
        .ratio = 1.5,
        .expected = {{0, 0, 2, 1}, {0, 1, 4, 1}, {1, 2, 5, 1}, {3, 3, 3, 1}}};
    // x 1.5 -> 2; y 6 up to 1.5 -> 2, two steps left out: 6, 5, 4, each
    // under a 2-pixel square.
    QTest::newRow("up, 1.5") << FractionalLineRow{
        .from = {1, 4},
        .to = {1, 1},
        .width = 1,
        .ratio = 1.5,
        .expected = {{2, 4, 2, 1}, {2, 5, 2, 1}, {2, 6, 2, 1}, {2, 7, 2, 1}}};
    // y 0 to 2.6 -> 3, one step left out; squares of 2.6 -> 3 reaching 1,
    // cut at the bitmap's edges.
    QTest::newRow("from the corner, wide, 1.3")
        << FractionalLineRow{.from = {0, 0},
                             .to = {0, 2},
                             .width = 2,
                             .ratio = 1.3,
                             .expected = {{0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}, {0, 3, 2, 1}}};
}

void CanvasTest::fractionalLines() {
    QFETCH(FractionalLineRow, row);
    Canvas canvas(QSize(8, 8), {}, row.ratio);
    canvas.setPenColor(QColor::fromRgb(kBlack));
    canvas.setPenWidth(row.width);
    canvas.moveTo(row.from);
    canvas.lineTo(row.to);
    QList<QPoint> points;
    for (const QRect& run : row.expected)
        for (int x = run.left(); x <= run.right(); ++x) points << QPoint(x, run.top());
    QCOMPARE(painted(canvas.image()), points);
}

void CanvasTest::scaledLines_data() {
    QTest::addColumn<ScaledLineRow>("row");
    QTest::newRow("right, 2x") << ScaledLineRow{
        .from = {2, 3}, .to = {6, 3}, .width = 1, .scale = 2, .straight = true};
    QTest::newRow("up, wide, 2x") << ScaledLineRow{
        .from = {4, 6}, .to = {4, 1}, .width = 2, .scale = 2, .straight = true};
    QTest::newRow("left, wide, 3x")
        << ScaledLineRow{.from = {6, 5}, .to = {1, 5}, .width = 2, .scale = 3, .straight = true};
    QTest::newRow("from the corner, wide, 2x")
        << ScaledLineRow{.from = {0, 0}, .to = {0, 3}, .width = 2, .scale = 2, .straight = true};
    QTest::newRow("zero length, 2x")
        << ScaledLineRow{.from = {3, 3}, .to = {3, 3}, .width = 2, .scale = 2, .straight = true};
    QTest::newRow("shallow, 2x") << ScaledLineRow{
        .from = {0, 0}, .to = {4, 2}, .width = 1, .scale = 2, .straight = false};
    QTest::newRow("steep, wide, 2x")
        << ScaledLineRow{.from = {5, 7}, .to = {2, 1}, .width = 2, .scale = 2, .straight = false};
    QTest::newRow("shallow, 3x") << ScaledLineRow{
        .from = {1, 6}, .to = {7, 4}, .width = 1, .scale = 3, .straight = false};
}

// At scale s a straight line covers the same logical pixels as at scale 1;
// a slanted one steps in device pixels, starts on its first logical pixel and
// with a 1-pixel pen leaves the end's logical pixel unpainted.
void CanvasTest::scaledLines() {
    QFETCH(ScaledLineRow, row);
    QList<QRect> plainChanges;
    QList<QRect> scaledChanges;
    Canvas plain(QSize(8, 8), [&](const QRect& rect) { plainChanges << rect; });
    Canvas scaled(
        QSize(8, 8), [&](const QRect& rect) { scaledChanges << rect; }, row.scale);
    for (Canvas* canvas : {&plain, &scaled}) {
        canvas->setPenColor(QColor::fromRgb(kBlack));
        canvas->setPenWidth(row.width);
        canvas->moveTo(row.from);
        canvas->lineTo(row.to);
    }
    QCOMPARE(scaled.image().size(), QSize(8, 8) * row.scale);
    QCOMPARE(scaled.image().devicePixelRatio(), qreal(row.scale));
    QImage doubled = plain.image().scaled(plain.image().size() * row.scale);
    doubled.setDevicePixelRatio(row.scale);
    const QList<QPoint> devicePixels = painted(scaled.image());
    QRect logicalBounds;
    for (const QPoint point : devicePixels)
        logicalBounds |= QRect(logical(point, row.scale), QSize(1, 1));
    QCOMPARE(scaledChanges, logicalBounds.isEmpty() ? QList<QRect>{} : QList<QRect>{logicalBounds});
    if (row.straight) {
        QCOMPARE(scaled.image(), doubled);
        QCOMPARE(scaledChanges, plainChanges);
        return;
    }
    QVERIFY(scaled.image() != doubled);  // finer than a magnified picture
    const int reach = row.scale * (row.width / 2);
    const QRect start(row.from * row.scale - QPoint(reach, reach),
                      QSize(row.width, row.width) * row.scale);
    for (int y = start.top(); y <= start.bottom(); ++y)
        for (int x = start.left(); x <= start.right(); ++x) QVERIFY(devicePixels.contains({x, y}));
    if (row.width == 1) {  // a wider square may reach back over the end
        for (const QPoint point : devicePixels) QVERIFY(logical(point, row.scale) != row.to);
    }
}

void CanvasTest::consecutiveSegmentsJoin_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

void CanvasTest::consecutiveSegmentsJoin() {
    QFETCH(int, scale);
    Canvas canvas(QSize(20, 20), {}, scale);
    canvas.setPenColor(QColor::fromRgb(kBlack));
    canvas.moveTo({2, 2});
    canvas.lineTo({10, 5});
    canvas.lineTo({12, 15});
    canvas.lineTo({3, 14});
    // Each joint is painted by the segment that starts there: the walk never
    // jumps by more than one pixel, and the last end stays unpainted.
    const QList<QPoint> points = painted(canvas.image());
    QVERIFY(points.contains(QPoint(10, 5) * scale));
    QVERIFY(points.contains(QPoint(12, 15) * scale));
    for (const QPoint point : points) QVERIFY(logical(point, scale) != QPoint(3, 14));
    for (const QPoint point : points) {
        int neighbours = 0;
        for (const QPoint other : points) {
            const QPoint d = other - point;
            if (other != point && std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1) ++neighbours;
        }
        QVERIFY2(neighbours >= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    }
}

void CanvasTest::clippingMovesNoPixel_data() {
    QTest::addColumn<ClippedLineRow>("row");
    QTest::newRow("through, shallow")
        << ClippedLineRow{.from = {-700, 100}, .to = {900, 260}, .width = 2};
    QTest::newRow("through, steep")
        << ClippedLineRow{.from = {120, -800}, .to = {30, 990}, .width = 1};
    QTest::newRow("in to out") << ClippedLineRow{.from = {50, 60}, .to = {-900, 700}, .width = 2};
    QTest::newRow("out to in") << ClippedLineRow{.from = {990, -990}, .to = {100, 100}, .width = 2};
    QTest::newRow("grazing a corner")
        << ClippedLineRow{.from = {-500, 420}, .to = {420, -500}, .width = 2};
}

// A line drawn on a small surface paints there exactly what the same line
// paints in that region of a surface large enough to hold it whole.
void CanvasTest::clippingMovesNoPixel() {
    QFETCH(ClippedLineRow, row);
    const QPoint offset(1000, 1000);
    Canvas small(QSize(200, 150));
    Canvas large(QSize(2200, 2200));
    for (Canvas* canvas : {&small, &large}) canvas->setPenWidth(row.width);
    small.moveTo(row.from);
    small.lineTo(row.to);
    large.moveTo(row.from + offset);
    large.lineTo(row.to + offset);
    const QImage region = large.image().copy(QRect(offset, small.image().size()));
    QCOMPARE(small.image(), region);
}

void CanvasTest::farEndsStayOnTheLine() {
    Canvas canvas(QSize(561, 577));
    canvas.setPenWidth(1);
    const QPoint from(-1'000'000'000, -999'999'500);
    const QPoint to(1'000'000'000, 1'000'000'600);
    canvas.moveTo(from);
    canvas.lineTo(to);
    // Nearly the diagonal: over a billion steps it drifts 50 pixels and enters
    // the surface at (0, 550), leaving it at (26, 576).
    const QList<QPoint> points = painted(canvas.image());
    QCOMPARE(points.size(), 27);
    QCOMPARE(points.front(), QPoint(0, 550));
    QCOMPARE(points.back(), QPoint(26, 576));
    const long double dx = static_cast<long double>(to.x()) - from.x();
    const long double dy = static_cast<long double>(to.y()) - from.y();
    for (const QPoint point : points) {
        const long double cross = (point.x() - from.x()) * dy - (point.y() - from.y()) * dx;
        QVERIFY(std::fabs(cross) / std::hypot(dx, dy) <= 1);
    }
}

void CanvasTest::fillAndChanges() {
    QList<QRect> changes;
    Canvas canvas(QSize(10, 10), [&](const QRect& rect) { changes << rect; });
    QVERIFY(painted(canvas.image()).isEmpty());  // starts white
    canvas.setBrushColor(Qt::red);
    canvas.fillRect(QRect(8, 8, 5, 5));  // clipped to the bitmap
    QCOMPARE(changes, QList<QRect>{QRect(8, 8, 2, 2)});
    QCOMPARE(painted(canvas.image()).size(), 4);
    QCOMPARE(canvas.image().pixel(9, 9), QColor(Qt::red).rgb());
    canvas.fillRect(QRect(20, 20, 5, 5));
    QCOMPARE(changes.size(), 1);
}

void CanvasTest::eraseReachesEveryDevicePixel_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << qreal(1);
    // 701.25 x 721.25: the bitmap's last column and row lie partly outside.
    QTest::newRow("1.25") << qreal(1.25);
    // 841.5 x 865.5: halves round up, to the bitmap's own end.
    QTest::newRow("1.5") << qreal(1.5);
    QTest::newRow("2") << qreal(2);
    // 617.1 x 634.7: the column falls short, the row reaches the end.
    QTest::newRow("1.1") << qreal(1.1);
    // 729.3 x 750.1: both fall short.
    QTest::newRow("1.3") << qreal(1.3);
}

// Lines along the widget's edges and just beyond them paint the bitmap's
// last device column and row; a fill of the widget's whole rectangle, as
// "Nové zadání" does, leaves no device pixel of them behind.
void CanvasTest::eraseReachesEveryDevicePixel() {
    QFETCH(qreal, ratio);
    QList<QRect> changes;
    Canvas canvas(
        kSurface, [&](const QRect& rect) { changes << rect; }, ratio);
    const int right = kSurface.width() - 1;
    const int bottom = kSurface.height() - 1;
    canvas.setPenColor(QColor::fromRgb(kBlack));
    for (const int width : {1, 2, 3}) {
        canvas.setPenWidth(width);
        for (const int offset : {-1, 0, 1}) {
            canvas.moveTo({right + offset, -5});
            canvas.lineTo({right + offset, bottom + 5});
            canvas.moveTo({-5, bottom + offset});
            canvas.lineTo({right + 5, bottom + offset});
        }
    }
    canvas.moveTo({-5, -5});
    canvas.lineTo({right + 5, bottom + 5});
    const QImage& bitmap = canvas.image();
    const QRect lastColumn(bitmap.width() - 1, 0, 1, bitmap.height());
    const QRect lastRow(0, bitmap.height() - 1, bitmap.width(), 1);
    for (const QRect& edge : {lastColumn, lastRow})
        QVERIFY2(!painted(bitmap.copy(edge)).isEmpty(), "the lines reach the bitmap's edge");

    canvas.setBrushColor(Qt::white);
    canvas.fillRect(QRect(QPoint(0, 0), kSurface));
    const QList<QPoint> left = painted(bitmap);
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("%1 device pixels left, the first at %2,%3")
                                            .arg(left.size())
                                            .arg(left.value(0).x())
                                            .arg(left.value(0).y())));
    QVERIFY(changes.back().contains(QRect(QPoint(0, 0), kSurface)));
}

namespace {

// What the window draws, in the order it draws it: the axes, a curve, an
// erase, a curve again, a partial fill, a stroke far beyond the surface;
// each step on every canvas given.
void drawScene(const QList<Canvas*>& canvases) {
    const auto each = [&](auto step) {
        for (Canvas* canvas : canvases) step(*canvas);
    };
    const auto curve = [&](int turns) {
        each([](Canvas& c) {
            c.setPenColor(QColor::fromRgb(kBlack));
            c.setPenWidth(2);
        });
        for (int i = 0; i < turns * 60; ++i) {
            const double angle = i * 0.1;
            const double radius = 9 * std::sqrt(angle + 0.1);
            const QPoint from(280 + int(radius * std::cos(angle)), 288 - int(radius * std::sin(angle)));
            const double next = angle + 0.1;
            const double nextRadius = 9 * std::sqrt(next + 0.1);
            const QPoint to(280 + int(nextRadius * std::cos(next)), 288 - int(nextRadius * std::sin(next)));
            each([&](Canvas& c) {
                c.moveTo(from);
                c.lineTo(to);
            });
        }
    };
    const auto axes = [&] {
        each([](Canvas& c) {
            c.setPenColor(QColor::fromRgb(kYellow));
            c.setPenWidth(1);
            c.moveTo({280, 10});
            c.lineTo({280, 567});
            c.moveTo({551, 288});
            c.lineTo({10, 288});
        });
    };
    axes();
    curve(3);
    each([](Canvas& c) {
        c.setBrushColor(Qt::white);
        c.fillRect(QRect(QPoint(0, 0), kSurface));
    });
    axes();
    curve(2);
    each([](Canvas& c) {
        c.setBrushColor(Qt::red);
        c.fillRect(QRect(500, 520, 100, 100));
        c.setPenColor(Qt::blue);
        c.setPenWidth(3);
        c.moveTo({-2'000'000'000, 300});
        c.lineTo({2'000'000'000, 310});
    });
}

}  // namespace

void CanvasTest::redrawnAtAnotherRatio_data() {
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    // A browser zoomed or a tablet turned: the page's ratio changes under
    // a drawing; below 1 where the page is zoomed out to show the whole form.
    QTest::newRow("1 to 2") << qreal(1) << qreal(2);
    QTest::newRow("2 to 1.5") << qreal(2) << qreal(1.5);
    QTest::newRow("1.5 to 2.625") << qreal(1.5) << qreal(2.625);
    QTest::newRow("1.625 to 2") << qreal(1.625) << qreal(2);
    QTest::newRow("3 to 0.75") << qreal(3) << qreal(0.75);
    QTest::newRow("1 to 1.25") << qreal(1) << qreal(1.25);
}

// A canvas drawn at one ratio and redrawn at another holds the bitmap of a
// canvas that drew the same at the new ratio from the start, keeps its pen,
// brush and current point for what follows, and reports no change while
// it is redrawn (it is redrawn while the surface paints).
void CanvasTest::redrawnAtAnotherRatio() {
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    int changes = 0;
    Canvas redrawn(kSurface, [&](const QRect&) { ++changes; }, from);
    DrawingRecord record(kSurface);
    redrawn.setRecord(&record);
    Canvas direct(kSurface, {}, to);
    drawScene({&redrawn, &direct});
    changes = 0;
    QVERIFY(redrawn.redrawAt(to, record));
    QCOMPARE(changes, 0);
    QCOMPARE(redrawn.ratio(), to);
    QCOMPARE(redrawn.image().devicePixelRatio(), to);
    QCOMPARE(redrawn.image(), direct.image());

    for (Canvas* canvas : {&redrawn, &direct}) {
        canvas->lineTo({100, 100});
        canvas->fillRect(QRect(0, 0, 20, 20));
    }
    QCOMPARE(redrawn.image(), direct.image());
    QVERIFY(changes > 0);
    QVERIFY(!record.toSvg().value_or(QByteArray()).isEmpty());
}

// A drawing too long for its record cannot be redrawn: the canvas keeps its
// bitmap and its ratio, to be shown scaled.
void CanvasTest::tooLongKeepsItsBitmap() {
    Canvas canvas(QSize(64, 64), {}, 2);
    DrawingRecord record(QSize(64, 64));
    canvas.setRecord(&record);
    canvas.setPenWidth(1);
    for (int i = 0; !record.tooLong(); ++i) {
        canvas.moveTo({i % 64, 0});
        canvas.lineTo({(i * 7) % 64, 63});
    }
    const QImage before = canvas.image();
    QVERIFY(!canvas.redrawAt(1.5, record));
    QCOMPARE(canvas.ratio(), qreal(2));
    QCOMPARE(canvas.image(), before);
}

WINDOW_TEST_MAIN(CanvasTest)
#include "canvas_test.moc"
