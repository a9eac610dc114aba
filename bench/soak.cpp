// SPDX-License-Identifier: MIT
// A long run of the real main window: cycle after cycle of the recommended
// curve, its finished state, an invalid input, an overflow, Konec answered
// with No, and Nové zadání, all through real key and mouse events. At the end
// of every cycle, with no dialog open, it samples the resident memory, the
// open file descriptors, the threads, the widgets and the objects of the
// process. After the first minute, when every cache has had its first use,
// the memory must stay within 1 % of its sample then and no count may grow.
//
//   soak [SECONDS]     default 600; offscreen unless QT_QPA_PLATFORM says else
//
// Prints one line per sample and a verdict; exits with 1 on a miss.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dialoganswerer.h"
#include "display.h"
#include "fonts.h"
#include "unit1.h"
#include "waiting.h"

namespace {

constexpr qint64 kSettleMilliseconds = 60'000;
constexpr double kMemoryTolerance = 0.01;
constexpr int kFinishedMilliseconds = 10'000;

struct Sample {
    double seconds = 0;
    long residentKiB = 0;
    long descriptors = 0;
    long threads = 0;
    long widgets = 0;
    long objects = 0;
};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long threadCount() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stol(line.substr(8));
    }
    return -1;
}

long objectCount() {
    long count = 1 + long(qApp->findChildren<QObject*>().size());
    for (QWidget* top : QApplication::topLevelWidgets())
        count += 1 + long(top->findChildren<QObject*>().size());
    return count;
}

Sample sample(const QElapsedTimer& clock) {
    return {double(clock.elapsed()) / 1000.0,
            residentKiB(),
            long(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot).size()),
            threadCount(),
            long(QApplication::allWidgets().size()),
            objectCount()};
}

class Driver {
public:
    explicit Driver(TForm1& form) : form_(form) {}

    // One cycle; false if the window stopped answering as it should.
    bool cycle() {
        type("Edit1", QStringLiteral("5000"));
        type("Edit2", QStringLiteral("100"));
        click("Button1");
        if (!waitUntil([this] { return finished(); }, 30'000)) return false;
        waitUntil([] { return false; }, kFinishedMilliseconds);  // the finished picture

        DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
        type("Edit2", QStringLiteral("x"));
        click("Button1");  // the message about a
        type("Edit1", QStringLiteral("1e400"));
        click("Button1");  // the overflow report, once the click is over
        if (!waitUntil([&] { return answerer.seen().size() == 2; })) return false;
        click("Button2");  // Konec, answered No
        if (answerer.seen().size() != 3 || !form_.isVisible()) return false;
        if (!waitUntil([] { return !QApplication::activeModalWidget(); })) return false;

        click("Button3");
        return form_.spiralState().Fi == 0.1;
    }

private:
    bool finished() const {
        const spiral::SpiralState& state = form_.spiralState();
        return state.FiLimit > 0 && state.Fi >= state.FiLimit;
    }
    void type(const char* name, const QString& text) {
        auto* edit = form_.findChild<QLineEdit*>(QString::fromLatin1(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void click(const char* name) {
        QTest::mouseClick(form_.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    TForm1& form_;
};

// The offscreen platform warns on every dialog that it cannot pass on size
// hints; that says nothing about the run.
QtMessageHandler standardHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    standardHandler(type, context, message);
}

void print(const Sample& s, int cycle) {
    std::printf(
        "%6.1f s  cycle %4d  resident %7ld KiB  fds %3ld  threads %2ld  widgets %3ld"
        "  objects %4ld\n",
        s.seconds, cycle, s.residentKiB, s.descriptors, s.threads, s.widgets, s.objects);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 600.0;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareDisplay();
    standardHandler = qInstallMessageHandler(quietHandler);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) return 1;
    Driver driver(form);
    QElapsedTimer clock;
    clock.start();

    std::vector<Sample> settled;
    int cycle = 0;
    while (clock.elapsed() < qint64(seconds * 1000)) {
        if (!driver.cycle()) {
            std::printf("MISS: the window did not answer as expected in cycle %d\n", cycle);
            return 1;
        }
        ++cycle;
        const Sample now = sample(clock);
        print(now, cycle);
        if (clock.elapsed() >= kSettleMilliseconds) settled.push_back(now);
    }
    if (settled.size() < 2) {
        std::printf("MISS: the run ended before two samples after the first minute\n");
        return 1;
    }

    const Sample& base = settled.front();
    long lowest = base.residentKiB;
    long highest = base.residentKiB;
    bool countsSteady = true;
    for (const Sample& s : settled) {
        lowest = std::min(lowest, s.residentKiB);
        highest = std::max(highest, s.residentKiB);
        countsSteady = countsSteady && s.descriptors <= base.descriptors &&
                       s.threads <= base.threads && s.widgets <= base.widgets &&
                       s.objects <= base.objects;
    }
    const double spread = double(std::max(highest - base.residentKiB, base.residentKiB - lowest)) /
                          double(base.residentKiB);
    const bool memorySteady = spread <= kMemoryTolerance;
    std::printf("\n%d cycles in %.0f s. After the first minute (%zu samples, from %.0f s):\n",
                cycle, double(clock.elapsed()) / 1000.0, settled.size(), base.seconds);
    std::printf(
        "  resident memory %ld KiB at first, %ld..%ld KiB, at most %.2f %% away (target"
        " 1 %%): %s\n",
        base.residentKiB, lowest, highest, spread * 100, memorySteady ? "PASS" : "MISS");
    std::printf(
        "  fds %ld -> %ld, threads %ld -> %ld, widgets %ld -> %ld, objects %ld -> %ld"
        " (target: no growth): %s\n",
        base.descriptors, settled.back().descriptors, base.threads, settled.back().threads,
        base.widgets, settled.back().widgets, base.objects, settled.back().objects,
        countsSteady ? "PASS" : "MISS");
    return memorySteady && countsSteady ? 0 : 1;
}
