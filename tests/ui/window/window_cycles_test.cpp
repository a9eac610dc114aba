// SPDX-License-Identifier: MIT
// A long run of the real main window: cycle after cycle of the recommended
// curve, its finished picture, an invalid input, an overflow, Konec answered
// with No, and Nové zadání, all through real key and mouse events. After a
// warm-up, when every cache has had its first use, the cycles may leave no
// more widgets, objects, open file descriptors or threads than the first
// cycle after it, and no more heap in use than a fixed slack for the
// allocator's own bookkeeping and a small allowance a cycle: what a cycle
// makes, it also frees. The heap counts what is allocated, not what the
// allocator holds, and not what Qt's pixmap cache holds: that cache is
// bounded (QPixmapCache::cacheLimit(), 10 MiB by default), and Qt 6.8 adds a
// copy of a message box's icon to it for every box, so it fills over the run
// without anything being lost. Nor does it count the fields' undo history:
// a line edit keeps a step for every key typed into it, and for every
// clearing, for as long as it lives, so it grows with what the run types;
// setting the text empties it.
// The curves are taken to their end by the test's own ticks, as fast as the
// window draws them; the run lasts a fixed number of cycles, so that a leak
// adds up to the same amount on a fast machine, a slow one or an emulator.
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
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
// Cycles after the warm-up: a leak of one object a cycle shows as that many
// objects, and one of 3 KiB a cycle passes the heap's allowance below.
constexpr int kCycles = 80;
// Heap that may come between the first and the last sample however many the
// cycles: over the first 50 or so cycles after the warm-up Qt's caches and
// the allocator's lists still grow, in a few steps of about 50 KiB in all.
constexpr long long kHeapSlackBytes = 64 * 1024;
// Heap that each cycle may add beyond that slack. Qt 6.4 keeps about 0.7 KiB
// a cycle of its own for good (the keys of the message boxes' icon pixmaps
// among it), Qt 6.8 about 0.2 KiB; the allowance is half of 3 KiB, the
// smallest leak a cycle that the run is to show: such a leak comes to
// 2.2 KiB a cycle beyond the slack even where nothing else grows. A picture
// leaked in one cycle (1.3 MB) passes the whole allowance at once.
constexpr long long kHeapPerCycleBytes = 1536;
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
    Sample sample() const;
};

void WindowCyclesTest::init() { QVERIFY(showForm()); }

void WindowCyclesTest::cleanup() { form_.reset(); }

// One cycle; false where the window did not answer as it should.
bool WindowCyclesTest::cycle() {
    if (!drawRecommendedCurve()) return false;
    QTest::qWait(kFinishedMilliseconds);

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
    if (!commit("5000", "x")) return false;  // the message that a is no number
    if (!answerer.waitForAnswers(1)) return false;
    if (!commit("1e400", "x")) return false;  // the overflow report, once the click is over
    if (!answerer.waitForAnswers(2)) return false;
    QTest::mouseClick(control("Button2"), Qt::LeftButton);  // Konec, answered No
    if (!answerer.waitForAnswers(3)) return false;
    if (answerer.seen().size() != 3 || !form_->isVisible()) return false;

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    return state().Fi == 0.1 && state().FiLimit == 0;
}

Sample WindowCyclesTest::sample() const {
    // The dialogs delete themselves once the loop they were answered in
    // goes on; the test's waits quit that loop first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPixmapCache::clear();
    // The fields are empty after Nové zadání: setting their text again
    // changes nothing but their undo history.
    for (const char* name : {"Edit1", "Edit2"}) control<QLineEdit>(name)->setText(QString());
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<long long>(heap.uordblks + heap.hblkhd),
            QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot).size(),
            threadCount(), QApplication::allWidgets().size(), objectCount()};
}

void WindowCyclesTest::cyclesLeaveNothingBehind() {
    for (int i = 0; i < kWarmUpCycles; ++i) QVERIFY2(cycle(), qPrintable(QString::number(i)));
    const Sample first = sample();
    Sample last = first;
    Sample most = first;
    for (int i = 0; i < kCycles; ++i) {
        QVERIFY2(cycle(), qPrintable(QString::number(kWarmUpCycles + i)));
        last = sample();
        most.descriptors = std::max(most.descriptors, last.descriptors);
        most.threads = std::max(most.threads, last.threads);
        most.widgets = std::max(most.widgets, last.widgets);
        most.objects = std::max(most.objects, last.objects);
    }
    const long long heapPerCycle =
        std::max(0LL, last.heapBytes - first.heapBytes - kHeapSlackBytes) / kCycles;
    qInfo("%d cycles after the warm-up; first: %s; last: %s; beyond the slack, %lld bytes a cycle",
          kCycles, qPrintable(describe(first)), qPrintable(describe(last)), heapPerCycle);
    QCOMPARE(most.descriptors, first.descriptors);
    QCOMPARE(most.threads, first.threads);
    QCOMPARE(most.widgets, first.widgets);
    QCOMPARE(most.objects, first.objects);
    QVERIFY2(heapPerCycle <= kHeapPerCycleBytes, qPrintable(describe(last)));
}

WINDOW_TEST_MAIN(WindowCyclesTest)

#include "window_cycles_test.moc"
