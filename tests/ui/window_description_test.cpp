// SPDX-License-Identifier: MIT
// What a screen reader hears of the drawing: its accessible description
// says, in Czech, whether it is empty, how much of the angle it has reached,
// or that it is finished, and changes at most four times a second on the
// way, with no timer of its own once the drawing rests.
#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "waiting.h"
#include "windowtestbase.h"

namespace {

const QString kEmpty = QStringLiteral("Prázdná plocha, zatím nic nenakresleno.");
const QString kFinished = QStringLiteral("Spirála je nakreslena.");
const QRegularExpression kDrawing(QStringLiteral("^Kreslí se spirála: dosaženo (\\d+) % úhlu\\.$"));

}  // namespace

class WindowDescriptionTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsTheDrawing();

private:
    QString description() const { return image()->accessibleDescription(); }
};

void WindowDescriptionTest::init() { QVERIFY(showForm()); }

void WindowDescriptionTest::cleanup() { form_.reset(); }

// Timer2's clock is the test's, moved on 50 ms at a time: each step's frame
// delivers its 50 ticks, and the throttle runs on the same clock.
void WindowDescriptionTest::followsTheDrawing() {
    QCOMPARE(description(), kEmpty);
    stopTimer();
    QVERIFY(commit("5000", "100"));

    const auto* timer = control<AnimationTimer>("Timer2");
    QSignalSpy frames(timer, &AnimationTimer::frameEnded);
    struct Change {
        int time;  // ms of Timer2's clock
        QString text;
    };
    QList<Change> changes{{0, description()}};
    for (int time = 50; time <= 6000 && timer->isActive(); time += 50) {
        moveClock(std::chrono::milliseconds(50));
        const qsizetype seen = frames.count();
        QVERIFY(waitUntil([&] { return frames.count() > seen; }));
        if (description() != changes.back().text && changes.size() < 100)
            changes << Change{time, description()};
    }
    QVERIFY(!timer->isActive());

    // On the way a rising share of the angle, told every 250 ms of the
    // clock, four times a second: after t ms the curve has t of its 5000
    // ticks, t / 50 % (one less where the sum of the steps falls just short).
    // The end is told in the frame that reaches it, at 5050 ms.
    QCOMPARE(changes.size(), 22);
    for (int k = 0; k <= 20; ++k) {
        const Change& change = changes[k];
        QCOMPARE(change.time, 250 * k);
        const QRegularExpressionMatch match = kDrawing.match(change.text);
        QVERIFY2(match.hasMatch(), qPrintable(change.text));
        const int percent = match.captured(1).toInt();
        QVERIFY2(percent == 5 * k || percent == 5 * k - 1, qPrintable(change.text));
    }
    QCOMPARE(changes.back().time, 5050);
    QCOMPARE(changes.back().text, kFinished);

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QCOMPARE(description(), kEmpty);
}

WINDOW_TEST_MAIN(WindowDescriptionTest)

#include "window_description_test.moc"
