// SPDX-License-Identifier: MIT
// The window on a screen of a fractional density (run with QT_SCALE_FACTOR
// 1.25 or 1.5): the picture has one bitmap pixel per device pixel and is
// shown as it is; the axes are equally thick along their whole length; the
// curve is exactly the device-pixel walk of the model's segments.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <memory>

#include "waiting.h"
#include "windowtestbase.h"

namespace {

constexpr QSize kSurface(561, 577);
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

// A plain walk of one line in device pixels, written for clarity rather than
// speed: both ends rounded to device pixels (halves up), the last round(r)
// device steps left out (but never the first), every step a square of
// max(1, round(width x r)) device pixels reaching round(r x (width / 2)) up
// and left.
void referenceLine(QImage& image, qreal ratio, spiral::Segment segment, int width, QRgb colour) {
    const auto device = [ratio](std::int32_t v) {
        return static_cast<long long>(std::floor(v * ratio + 0.5));
    };
    const long long x0 = device(segment.From.X);
    const long long y0 = device(segment.From.Y);
    const long long dx = device(segment.To.X) - x0;
    const long long dy = device(segment.To.Y) - y0;
    const long long major = std::max(std::llabs(dx), std::llabs(dy));
    if (major == 0) return;
    const long long minor = std::min(std::llabs(dx), std::llabs(dy));
    const int side = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int reach = std::min(static_cast<int>(std::lround(ratio * (width / 2))), side - 1);
    const long long gap = std::max(1L, std::lround(ratio));
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    for (long long i = 0; i <= std::max(major - gap, 0LL); ++i) {
        const long long across = (2 * i * minor + major) / (2 * major);
        const long long along = i;
        const long long x = x0 + (dx > 0 ? 1 : -1) * (xMajor ? along : across) * (dx != 0);
        const long long y = y0 + (dy > 0 ? 1 : -1) * (xMajor ? across : along) * (dy != 0);
        for (long long row = y - reach; row < y - reach + side; ++row) {
            for (long long column = x - reach; column < x - reach + side; ++column) {
                if (image.rect().contains(static_cast<int>(column), static_cast<int>(row)))
                    image.setPixel(static_cast<int>(column), static_cast<int>(row), colour);
            }
        }
    }
}

}  // namespace

class WindowFractionalTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void axesEquallyThick();
    void curveIsTheDeviceWalk();

private:
    void startRecommendedCurve() {
        for (const auto& [name, text] : {std::pair{"Edit1", "5000"}, std::pair{"Edit2", "100"}}) {
            auto* edit = control<QLineEdit>(name);
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        clickOk();
    }
    QImage shown() const { return image()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    qreal ratio_ = 1;
};

void WindowFractionalTest::init() {
    QVERIFY(showForm());
    ratio_ = form_->devicePixelRatioF();
    QVERIFY2(ratio_ != std::floor(ratio_), "run at a fractional QT_SCALE_FACTOR");
}

void WindowFractionalTest::cleanup() { form_.reset(); }

// Before the first tick: the axes alone. Each column of the horizontal axis
// and each row of the vertical one has the same yellow device pixels.
void WindowFractionalTest::axesEquallyThick() {
    startRecommendedCurve();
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
    startRecommendedCurve();
    QVERIFY(waitUntil([this] { return state().Fi >= state().FiLimit; }, 30000));
    const QImage bitmap = picture();

    // The same picture drawn from the model's segments by the plain walk.
    QImage expected(bitmap.size(), QImage::Format_RGB32);
    expected.fill(kWhite);
    spiral::SpiralState model;
    spiral::ActivateReset(model);
    QVERIFY(spiral::CommitInputs(model, "5000", "100") == spiral::CommitOutcome::Ok);
    const auto [vertical, horizontal] = spiral::AxisLines(kSurface.width(), kSurface.height());
    referenceLine(expected, ratio_, vertical, 1, kYellow);
    referenceLine(expected, ratio_, horizontal, 1, kYellow);
    const spiral::Point center{kSurface.width() / 2, kSurface.height() / 2};
    // Once the angle is reached the segments have no length.
    while (model.Fi < model.FiLimit) {
        if (const std::optional<spiral::Segment> segment = spiral::StepSegment(model, center))
            referenceLine(expected, ratio_, *segment, 2, kBlack);
    }
    expected.setDevicePixelRatio(ratio_);
    QCOMPARE(bitmap, expected);

    // Shown as it is, device pixel for device pixel, as far as the widget's
    // device pixels reach.
    QImage screen = shown();
    screen.setDevicePixelRatio(ratio_);
    QImage covered = bitmap.copy(screen.rect());
    covered.setDevicePixelRatio(ratio_);
    QCOMPARE(screen, covered);
}

WINDOW_TEST_MAIN(WindowFractionalTest)

#include "window_fractional_test.moc"
