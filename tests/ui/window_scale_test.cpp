// SPDX-License-Identifier: MIT
// The window on a screen of twice the density (run with QT_SCALE_FACTOR=2):
// the same logical layout, a bitmap of device pixels shown as it is, and axes
// that cover exactly the logical pixels they cover at scale 1. How lines step
// in device pixels is the canvas's own test.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <memory>

#include "windowtestbase.h"

namespace {

constexpr int kScale = 2;
constexpr QSize kSurface(561, 577);
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kWhite = 0xffffffff;

// The recommended surface's axes at scale 1: x = 280 for y 10..566 and
// y = 288 for x 11..551.
bool onAxis(int x, int y) {
    return (x == 280 && y >= 10 && y <= 566) || (y == 288 && x >= 11 && x <= 551);
}

}  // namespace

class WindowScaleTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameLogicalLayout();
    void axesCoverTheirLogicalPixels();
    void curveIsShownPixelForPixel();

private:
    void type(const char* name, const QString& text) {
        auto* edit = control<QLineEdit>(name);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
};

void WindowScaleTest::init() {
    QVERIFY(showForm());
    QCOMPARE(form_->devicePixelRatioF(), qreal(kScale));
}

void WindowScaleTest::cleanup() { form_.reset(); }

void WindowScaleTest::sameLogicalLayout() {
    QCOMPARE(image()->geometry(), QRect(QPoint(416, 32), kSurface));
    const QImage window = form_->grab().toImage();
    QCOMPARE(window.size(), form_->size() * kScale);
}

void WindowScaleTest::axesCoverTheirLogicalPixels() {
    type("Edit1", QStringLiteral("5000"));
    type("Edit2", QStringLiteral("100"));
    clickOk();
    // Before the first tick: the axes alone, each logical pixel a 2 x 2 block.
    const QImage bitmap = image()->canvas().image();
    QCOMPARE(bitmap.size(), kSurface * kScale);
    QCOMPARE(bitmap.devicePixelRatio(), qreal(kScale));
    QImage shown = image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), kSurface * kScale);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb expected = onAxis(x / kScale, y / kScale) ? kYellow : kWhite;
            if (shown.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void WindowScaleTest::curveIsShownPixelForPixel() {
    type("Edit1", QStringLiteral("5000"));
    type("Edit2", QStringLiteral("100"));
    clickOk();
    QVERIFY(tickUntilFinished());
    const QImage bitmap = image()->canvas().image();
    // Shown as it is, device pixel for device pixel.
    QImage shown = image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(kScale);
    QCOMPARE(shown, bitmap);
}

WINDOW_TEST_MAIN(WindowScaleTest)

#include "window_scale_test.moc"
