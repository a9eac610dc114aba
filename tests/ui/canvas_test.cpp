// The canvas's pixels: which ones a line paints, where its ends go, how wide
// pens and clipping behave.
#include <QTest>
#include <cmath>

#include "canvas.h"

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kPen = 0xff000000;

QList<QPoint> painted(const QImage& image) {
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite) points << QPoint(x, y);
        }
    }
    return points;
}

QRect bounds(const QList<QPoint>& points) {
    QRect rect;
    for (const QPoint point : points) rect |= QRect(point, QSize(1, 1));
    return rect;
}

}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void consecutiveSegmentsJoin();
    void clippingMovesNoPixel_data();
    void clippingMovesNoPixel();
    void farEndsStayOnTheLine();
    void fillAndChanges();
};

void CanvasTest::lines_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QPoint>>("expected");

    // The end point itself stays unpainted, in every direction.
    QTest::newRow("right") << QPoint(2, 3) << QPoint(5, 3) << 1
                           << QList<QPoint>{{2, 3}, {3, 3}, {4, 3}};
    QTest::newRow("left") << QPoint(5, 3) << QPoint(2, 3) << 1
                          << QList<QPoint>{{3, 3}, {4, 3}, {5, 3}};
    QTest::newRow("up") << QPoint(1, 4) << QPoint(1, 1) << 1
                        << QList<QPoint>{{1, 2}, {1, 3}, {1, 4}};
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3) << 1
                              << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}};
    // Halfway across the minor axis rounds up: 1 * 1 / 2 becomes 1.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(4, 2) << 1
                             << QList<QPoint>{{0, 0}, {1, 1}, {2, 1}, {3, 2}};
    QTest::newRow("zero length") << QPoint(3, 3) << QPoint(3, 3) << 2 << QList<QPoint>{};
    // A 2-pixel pen covers each walked pixel and its neighbours up and left.
    QTest::newRow("wide") << QPoint(2, 2) << QPoint(4, 2) << 2
                          << QList<QPoint>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
    QTest::newRow("wide, from the corner") << QPoint(0, 0) << QPoint(0, 2) << 2
                                           << QList<QPoint>{{0, 0}, {0, 1}};
    QTest::newRow("entirely outside") << QPoint(-5, -5) << QPoint(20, -5) << 2
                                      << QList<QPoint>{};
}

void CanvasTest::lines() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QFETCH(QList<QPoint>, expected);

    QList<QRect> changes;
    Canvas canvas(QSize(8, 8), [&](const QRect& rect) { changes << rect; });
    canvas.setPenColor(QColor::fromRgb(kPen));
    canvas.setPenWidth(width);
    canvas.moveTo(from);
    canvas.lineTo(to);
    QCOMPARE(painted(canvas.image()), expected);
    QCOMPARE(canvas.currentPoint(), to);
    // Exactly the touched rectangle is reported, once; nothing for no change.
    if (expected.isEmpty()) {
        QVERIFY(changes.isEmpty());
    } else {
        QCOMPARE(changes, QList<QRect>{bounds(expected)});
    }
}

void CanvasTest::consecutiveSegmentsJoin() {
    Canvas canvas(QSize(20, 20));
    canvas.setPenColor(QColor::fromRgb(kPen));
    canvas.moveTo({2, 2});
    canvas.lineTo({10, 5});
    canvas.lineTo({12, 15});
    canvas.lineTo({3, 14});
    // Each joint is painted by the segment that starts there: the walk never
    // jumps by more than one pixel, and the last end stays unpainted.
    const QList<QPoint> points = painted(canvas.image());
    QVERIFY(points.contains(QPoint(10, 5)));
    QVERIFY(points.contains(QPoint(12, 15)));
    QVERIFY(!points.contains(QPoint(3, 14)));
    for (const QPoint point : points) {
        int neighbours = 0;
        for (const QPoint other : points) {
            const QPoint d = other - point;
            if (other != point && std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1) ++neighbours;
        }
        QVERIFY2(neighbours >= 1, qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    }
}

void CanvasTest::clippingMovesNoPixel_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    QTest::newRow("through, shallow") << QPoint(-700, 100) << QPoint(900, 260) << 2;
    QTest::newRow("through, steep") << QPoint(120, -800) << QPoint(30, 990) << 1;
    QTest::newRow("in to out") << QPoint(50, 60) << QPoint(-900, 700) << 2;
    QTest::newRow("out to in") << QPoint(990, -990) << QPoint(100, 100) << 2;
    QTest::newRow("grazing a corner") << QPoint(-500, 420) << QPoint(420, -500) << 2;
}

// A line drawn on a small surface paints there exactly what the same line
// paints in that region of a surface large enough to hold it whole.
void CanvasTest::clippingMovesNoPixel() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    const QPoint offset(1000, 1000);
    Canvas small(QSize(200, 150));
    Canvas large(QSize(2200, 2200));
    for (Canvas* canvas : {&small, &large}) canvas->setPenWidth(width);
    small.moveTo(from);
    small.lineTo(to);
    large.moveTo(from + offset);
    large.lineTo(to + offset);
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

QTEST_APPLESS_MAIN(CanvasTest)
#include "canvas_test.moc"
