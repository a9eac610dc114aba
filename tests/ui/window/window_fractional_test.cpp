// SPDX-License-Identifier: MIT
// The window on a screen of a higher density (run with QT_SCALE_FACTOR 1.25,
// 1.3, 1.5 and 2): the same logical layout; the picture has one bitmap pixel per
// device pixel and is shown as it is; the axes are equally thick along their
// whole length; the curve is exactly the device-pixel walk of the model's
// segments; "Nové zadání" erases every device pixel.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "picture/pictureactions.h"
#include "support/windowtestbase.h"

class WindowFractionalTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameLogicalLayout();
    void axesEquallyThick();
    void curveIsTheDeviceWalk();
    void newInputErasesEveryDevicePixel();
    void copiedAndSavedAtDevicePixels();

private:
    QImage shown() const { return image()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    qreal ratio_ = 1;
};

void WindowFractionalTest::init() {
    QVERIFY(showForm());
    ratio_ = form_->devicePixelRatioF();
    QVERIFY2(ratio_ > 1, "run at a QT_SCALE_FACTOR above 1");
}

void WindowFractionalTest::cleanup() { form_.reset(); }

// Placed and sized in logical pixels, as at scale 1; the window is painted
// in device pixels.
void WindowFractionalTest::sameLogicalLayout() {
    QCOMPARE(image()->geometry(), QRect(QPoint(416, 32), kSurface));
    QCOMPARE(form_->grab().toImage().size(), form_->size() * ratio_);
}

// Before the first tick: the axes alone. Each column of the horizontal axis
// and each row of the vertical one has the same yellow device pixels.
void WindowFractionalTest::axesEquallyThick() {
    QVERIFY(commit("5000", "100"));
    const QImage bitmap = picture();
    QCOMPARE(bitmap.size(), QSize(static_cast<int>(std::ceil(kSurface.width() * ratio_)),
                                  static_cast<int>(std::ceil(kSurface.height() * ratio_))));
    QCOMPARE(bitmap.devicePixelRatio(), ratio_);
    const QImage screen = shown();
    const auto yellowRows = [&](int x) {
        QList<int> rows;
        for (int y = 0; y < screen.height(); ++y)
            if (screen.pixel(x, y) == kYellow) rows << y;
        return rows;
    };
    const auto yellowColumns = [&](int y) {
        QList<int> columns;
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) == kYellow) columns << x;
        return columns;
    };
    const int penSide = std::max(1, static_cast<int>(std::lround(ratio_)));
    // Away from the crossing and the ends: x 20..260 and 300..540 logical.
    const QList<int> horizontal = yellowRows(static_cast<int>(100 * ratio_));
    QCOMPARE(horizontal.size(), penSide);
    for (const int logicalX : {20, 300}) {
        for (int x = static_cast<int>(logicalX * ratio_); x < (logicalX + 240) * ratio_; ++x)
            QCOMPARE(yellowRows(x), horizontal);
    }
    const QList<int> vertical = yellowColumns(static_cast<int>(100 * ratio_));
    QCOMPARE(vertical.size(), penSide);
    for (const int logicalY : {20, 300}) {
        for (int y = static_cast<int>(logicalY * ratio_); y < (logicalY + 240) * ratio_; ++y)
            QCOMPARE(yellowColumns(y), vertical);
    }
}

void WindowFractionalTest::curveIsTheDeviceWalk() {
    stopTimer();
    QVERIFY(drawRecommendedCurve());
    const QImage bitmap = picture();

    // The same picture drawn from the model's segments by the plain walk.
    QImage expected = axesPicture(ratio_);
    spiral::SpiralState model;
    spiral::ActivateReset(model);
    QVERIFY(spiral::CommitInputs(model, "5000", "100") == spiral::CommitOutcome::Ok);
    QVERIFY(drawTicksByModel(expected, model, state().Fi));
    QCOMPARE(bitmap, expected);

    // Shown as it is, device pixel for device pixel, as far as the widget's
    // device pixels reach.
    QImage screen = shown();
    screen.setDevicePixelRatio(ratio_);
    QImage covered = bitmap.copy(screen.rect());
    covered.setDevicePixelRatio(ratio_);
    QCOMPARE(screen, covered);
}

// A curve far beyond the surface paints the bitmap's last device column and
// row, which lie partly outside the widget where size x ratio is not whole.
void WindowFractionalTest::newInputErasesEveryDevicePixel() {
    stopTimer();
    QVERIFY(commit("5000", "400"));
    QVERIFY(tickUntilFinished());
    const QImage drawn = picture();
    QVERIFY(!painted(drawn.copy(drawn.width() - 1, 0, 1, drawn.height())).isEmpty());
    QVERIFY(!painted(drawn.copy(0, drawn.height() - 1, drawn.width(), 1)).isEmpty());

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QCOMPARE(picture(), blankPicture(ratio_));
}

// The clipboard and a PNG get the bitmap's device pixels, the PNG with the
// density that gives them the window's logical size: 96 dpi times the ratio.
void WindowFractionalTest::copiedAndSavedAtDevicePixels() {
    stopTimer();
    QVERIFY(drawRecommendedCurve());
    const QImage bitmap = picture();
    auto* actions = form_->findChild<PictureActions*>();
    QVERIFY(actions);
    actions->copyAction()->trigger();
    const QImage copied =
        qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), bitmap);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("spirala.png"));
    QVERIFY(actions->saveTo(path, PictureActions::Format::Png));
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    saved.setDevicePixelRatio(ratio_);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), bitmap);
    // 96 dpi is 3779.5 dots a metre.
    const int dotsPerMetre = static_cast<int>(std::lround(96 * ratio_ / 0.0254));
    QCOMPARE(saved.dotsPerMeterX(), dotsPerMetre);
    QCOMPARE(saved.dotsPerMeterY(), dotsPerMetre);
}

WINDOW_TEST_MAIN(WindowFractionalTest)

#include "window_fractional_test.moc"
