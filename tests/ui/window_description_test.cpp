// SPDX-License-Identifier: MIT
// What a screen reader hears of the drawing: its accessible description
// says, in Czech, whether it is empty, how much of the angle it has reached,
// or that it is finished, and changes at most four times a second on the
// way, with no timer of its own once the drawing rests.
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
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

void WindowDescriptionTest::followsTheDrawing() {
    QCOMPARE(description(), kEmpty);
    QVERIFY(commit("5000", "100"));
    // Every change of the text, with when it was seen; looked at after every
    // event, so none is missed.
    QList<QString> texts{kEmpty};
    QList<qint64> times{0};
    QElapsedTimer clock;
    clock.start();
    QVERIFY(waitUntil(
        [&] {
            if (texts.back() != description()) {
                texts << description();
                times << clock.elapsed();
            }
            return description() == kFinished;
        },
        30000));

    // On the way: a rising share of the angle.
    QVERIFY(texts.size() >= 4);
    QCOMPARE(texts.back(), kFinished);
    int previous = -1;
    for (qsizetype i = 1; i + 1 < texts.size(); ++i) {
        const QRegularExpressionMatch match = kDrawing.match(texts[i]);
        QVERIFY2(match.hasMatch(), qPrintable(texts[i]));
        const int percent = match.captured(1).toInt();
        QVERIFY(percent > previous && percent < 100);
        previous = percent;
    }
    // On the way no more than four a second (a frame may come a little early
    // or late); the end is told as soon as it is reached.
    for (qsizetype i = 2; i + 1 < texts.size(); ++i)
        QVERIFY2(times[i] - times[i - 1] >= 200, qPrintable(texts[i]));
    QVERIFY(!control<AnimationTimer>("Timer2")->isActive());

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QTRY_COMPARE(description(), kEmpty);
}

WINDOW_TEST_MAIN(WindowDescriptionTest)

#include "window_description_test.moc"
