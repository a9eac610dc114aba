// SPDX-License-Identifier: MIT
// A long run of the real main window: cycle after cycle of the recommended
// curve, its finished picture, an invalid input, an overflow, Konec answered
// with No, and Nové zadání, all through real key and mouse events. After a
// warm-up, when every cache has had its first use, the cycles may leave no
// more widgets, objects, open file descriptors or threads than the first
// cycle after it, and no more heap in use than a little slack for the
// allocator's own bookkeeping: what a cycle makes, it also frees. The heap
// counts what is allocated, not what the allocator holds, and not what Qt's
// pixmap cache holds: that cache is bounded (QPixmapCache::cacheLimit(),
// 10 MiB by default), and Qt 6.8 adds a copy of a message box's icon to it
// for every box, so it fills over the run without anything being lost.
// The curves are taken to their end by the test's own ticks, as fast as the
// window draws them; the run lasts as many cycles as fit into kRunMilliseconds.
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmapCache>
#include <QTest>
#include <algorithm>

#include "support/dialoganswerer.h"
#include "support/waiting.h"
#include "support/windowtestbase.h"

namespace {

// Cycles before the first sample: the first dialogs, fonts and glyphs fill
// Qt's caches.
constexpr int kWarmUpCycles = 20;
// Enough cycles after the warm-up that a leak of one object a cycle shows.
constexpr qint64 kRunMilliseconds = 30'000;
constexpr int kLeastSamples = 10;
// Heap that may come between the first and the last sample without a leak:
// the heap in use grows in a few steps of about 100 KiB over the first few
// hundred cycles (Qt's caches, the allocator's lists) and then stays. A leak
// of 3 KiB a cycle passes it within the run; a leaked picture in one cycle.
constexpr long long kHeapSlackBytes = 1024 * 1024;
// How long the finished picture stands before the next input.
constexpr int kFinishedMilliseconds = 50;

// The offscreen platform warns on every dialog that it cannot pass on size
// hints; that says nothing about the run.
QtMessageHandler standardHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    standardHandler(type, context, message);
}

struct Sample {
    long long heapBytes = 0;
    qsizetype descriptors = 0;
    qsizetype threads = 0;
    qsizetype widgets = 0;
    qsizetype objects = 0;
};

qsizetype threadCount() {
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

qsizetype objectCount() {
    qsizetype count = 1 + qApp->findChildren<QObject*>().size();
    for (const QWidget* top : QApplication::topLevelWidgets())
        count += 1 + top->findChildren<QObject*>().size();
    return count;
}

Sample sample() {
    QPixmapCache::clear();
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<long long>(heap.uordblks + heap.hblkhd),
            QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot).size(),
            threadCount(), QApplication::allWidgets().size(), objectCount()};
}

QString describe(const Sample& s) {
    return QStringLiteral("heap %1 KiB, fds %2, threads %3, widgets %4, objects %5")
        .arg(s.heapBytes / 1024)
        .arg(s.descriptors)
        .arg(s.threads)
        .arg(s.widgets)
        .arg(s.objects);
}

}  // namespace

class WindowCyclesTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { standardHandler = qInstallMessageHandler(quietHandler); }
    void cleanupTestCase() { qInstallMessageHandler(standardHandler); }
    void init();
    void cleanup();
    void cyclesLeaveNothingBehind();

private:
    bool cycle();
};

void WindowCyclesTest::init() { QVERIFY(showForm()); }

void WindowCyclesTest::cleanup() { form_.reset(); }

// One cycle; false where the window did not answer as it should.
bool WindowCyclesTest::cycle() {
    if (!drawRecommendedCurve()) return false;
    QTest::qWait(kFinishedMilliseconds);

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
    if (!commit("5000", "x")) return false;   // the message about a
    if (!commit("1e400", "x")) return false;  // the overflow report, once the click is over
    if (!waitUntil([&] { return answerer.seen().size() == 2; })) return false;
    QTest::mouseClick(control("Button2"), Qt::LeftButton);  // Konec, answered No
    if (answerer.seen().size() != 3 || !form_->isVisible()) return false;
    if (!waitUntil([] { return !QApplication::activeModalWidget(); })) return false;

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    return state().Fi == 0.1 && state().FiLimit == 0;
}

void WindowCyclesTest::cyclesLeaveNothingBehind() {
    for (int i = 0; i < kWarmUpCycles; ++i) QVERIFY2(cycle(), qPrintable(QString::number(i)));
    const Sample first = sample();
    Sample last = first;
    Sample most = first;
    int samples = 0;
    QElapsedTimer clock;
    clock.start();
    while (samples < kLeastSamples || clock.elapsed() < kRunMilliseconds) {
        QVERIFY2(cycle(), qPrintable(QString::number(kWarmUpCycles + samples)));
        last = sample();
        ++samples;
        most.heapBytes = std::max(most.heapBytes, last.heapBytes);
        most.descriptors = std::max(most.descriptors, last.descriptors);
        most.threads = std::max(most.threads, last.threads);
        most.widgets = std::max(most.widgets, last.widgets);
        most.objects = std::max(most.objects, last.objects);
    }
    qInfo("%d cycles after the warm-up; first: %s; last: %s", samples, qPrintable(describe(first)),
          qPrintable(describe(last)));
    QCOMPARE(most.descriptors, first.descriptors);
    QCOMPARE(most.threads, first.threads);
    QCOMPARE(most.widgets, first.widgets);
    QCOMPARE(most.objects, first.objects);
    QVERIFY2(last.heapBytes - first.heapBytes <= kHeapSlackBytes, qPrintable(describe(last)));
}

WINDOW_TEST_MAIN(WindowCyclesTest)

#include "window_cycles_test.moc"
