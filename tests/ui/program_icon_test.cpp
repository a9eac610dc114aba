// SPDX-License-Identifier: MIT
// The program's icon: it is set only after the main window's first frame, for
// the window and the dialogs alike, and it draws the spiral's picture.
#include <QApplication>
#include <QIcon>
#include <QTest>

#include "unit1.h"
#include "windowtestbase.h"

namespace {

// Notes whether the program had an icon when the window's first Paint came.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }
    bool painted = false;
    bool iconAtFirstPaint = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            iconAtFirstPaint = !QApplication::windowIcon().isNull();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Within 16 of each channel: the edges of the SVG's strokes are smoothed.
bool near(QRgb found, QRgb expected) {
    return qAbs(qRed(found) - qRed(expected)) <= 16 &&
           qAbs(qGreen(found) - qGreen(expected)) <= 16 &&
           qAbs(qBlue(found) - qBlue(expected)) <= 16;
}

}  // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void setAfterFirstFrame();
    void picture_data();
    void picture();
};

// Runs first: no window of this process has been shown before.
void ProgramIconTest::setAfterFirstFrame() {
    TForm1 form;
    const FirstPaintWatch watch(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(watch.painted);
    QVERIFY(!watch.iconAtFirstPaint);
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    // Set on the application, it is every window's, the dialogs' too. It is
    // the drawing itself, at every size a desktop asks for: a bitmap icon
    // would not grow beyond its own size.
    for (const int side : {16, 48, 256, 512})
        QCOMPARE(QApplication::windowIcon().pixmap(side).size(), QSize(side, side));
}

void ProgramIconTest::picture_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QRgb>("colour");
    // On the 128-pixel picture; the curve is 3 px wide.
    QTest::newRow("the curve's start, beside the centre") << QPoint(65, 63) << kBlack;
    QTest::newRow("the cross, above the outer turn") << QPoint(64, 13) << kYellow;
    QTest::newRow("the surface, 13 px off the curve") << QPoint(20, 110) << kWhite;
}

void ProgramIconTest::picture() {
    QFETCH(QPoint, where);
    QFETCH(QRgb, colour);
    if (QApplication::windowIcon().isNull()) {
        TForm1 form;
        form.show();
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
    }
    const QImage image = QApplication::windowIcon().pixmap(128).toImage();
    QCOMPARE(image.size(), QSize(128, 128));
    const QRgb found = image.pixel(where);
    QVERIFY2(near(found, colour), qPrintable(QStringLiteral("found #%1, expected #%2")
                                                 .arg(found & 0xffffff, 6, 16, QLatin1Char('0'))
                                                 .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))));
}

WINDOW_TEST_MAIN(ProgramIconTest)

#include "program_icon_test.moc"
