// SPDX-License-Identifier: MIT
// Where the window's frame goes on its screen's available area: it keeps its
// size where it fits, shrinks to the area in each direction apart where it
// does not, and is centred: the frame's half (its size div 2) stands at the
// area's half, so the spare pixel goes left of (above) the frame where the
// frame's size is odd, right of (below) it where the area's is. Every
// expected rectangle is worked out by hand from the area and the size.
#include "dialogs/placement.h"

#include <QTest>

namespace {

struct FrameRow {
    QSize outer;
    QRect available;
    QRect expected;
};

}  // namespace

Q_DECLARE_METATYPE(FrameRow)

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void fittedFrame_data();
    void fittedFrame();
};

void PlacementTest::fittedFrame_data() {
    QTest::addColumn<FrameRow>("row");
    const QSize window(995, 670);
    // 1920 div 2 - 995 div 2 = 960 - 497 = 463; 540 - 335 = 205.
    QTest::newRow("full HD") << FrameRow{window, {0, 0, 1920, 1080}, {463, 205, 995, 670}};
    // A panel takes the top 40 pixels: 40 + 520 - 335 = 225.
    QTest::newRow("panel at the top")
        << FrameRow{window, {0, 40, 1920, 1040}, {463, 225, 995, 670}};
    // A screen left of the primary one, at negative coordinates:
    // -1280 + 640 - 497 = -1137, and 512 - 335 = 177.
    QTest::newRow("screen to the left")
        << FrameRow{window, {-1280, 0, 1280, 1024}, {-1137, 177, 995, 670}};
    // Exactly the size: no room either way.
    QTest::newRow("exact fit") << FrameRow{window, {0, 0, 995, 670}, {0, 0, 995, 670}};
    // One pixel to spare on each axis: 498 - 497 = 1 across, 335 - 335 = 0 down.
    QTest::newRow("one pixel over") << FrameRow{window, {0, 0, 996, 671}, {1, 0, 995, 670}};
    // Too small both ways: the area itself, title bar on the screen.
    QTest::newRow("small screen") << FrameRow{window, {0, 0, 800, 600}, {0, 0, 800, 600}};
    // Too low only: 683 - 497 = 186 across, shrunk to the area's height.
    QTest::newRow("too low") << FrameRow{window, {0, 30, 1366, 500}, {186, 30, 995, 500}};
    // Too narrow only: 512 - 335 = 177 down, the area's width.
    QTest::newRow("too narrow") << FrameRow{window, {100, 0, 640, 1024}, {100, 177, 640, 670}};
}

void PlacementTest::fittedFrame() {
    QFETCH(FrameRow, row);
    QCOMPARE(::fittedFrame(row.outer, row.available), row.expected);
}

QTEST_APPLESS_MAIN(PlacementTest)

#include "placement_test.moc"
