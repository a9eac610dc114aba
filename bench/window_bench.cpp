// SPDX-License-Identifier: MIT
// The windows that bench/run measures, one process each: the program's main
// window driven as a user drives it, and the baselines that do the least such
// a program must. bench/run reads their counters from /proc and times them
// from outside; this file holds only the scenarios.
//
//   window_bench program            the main window. Announces "idle"; on the
//                                   line "draw" types 5000 and 100 and presses
//                                   OK, announces "drawing", then, once Fi has
//                                   reached FiLimit and the picture settled,
//                                   "finished TICKS MS" (MS from OK).
//   window_bench still W H          a still window with a focused line edit
//   window_bench repaint W H        a timer at the screen's refresh rate that
//                                   repaints a small rectangle; "ready" names
//                                   the rate
//   window_bench timer W H          a bare 1 ms precise timer, as the
//                                   program's Timer2 once ticked
//   window_bench first-frame program FILE
//   window_bench first-frame label W H PX FILE
//                                   start-up: appends the seconds from before
//                                   the window's construction to its first
//                                   painted frame to FILE and exits at once.
//                                   The labelled window shows one label in the
//                                   program's font at PX pixels.
//
// Every announcement is one line, "STATE PID [FIGURES]". A window runs until
// its stdin closes. Every window connects to the display as the program does
// (prepareDisplay).
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "form/unit1.h"
#include "startup/startup.h"
#include "support/windowtestbase.h"

namespace {

// Lets the first frames, the activation and the icon pass before "idle".
constexpr int kSettleMilliseconds = 500;

void announce(const char* state, const QList<double>& figures = {}) {
    std::printf("%s %d", state, int(getpid()));
    for (const double figure : figures) std::printf(" %.6g", figure);
    std::printf("\n");
    std::fflush(stdout);
}

// Runs `command` for every line that arrives on stdin; quits when it closes.
void readCommands(QObject* context, std::function<void(const std::string&)> command) {
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, context);
    QObject::connect(input, &QSocketNotifier::activated, context, [input, command] {
        char text[64];
        const ssize_t length = read(STDIN_FILENO, text, sizeof text - 1);
        if (length <= 0) {
            input->setEnabled(false);
            QApplication::exit(0);  // quit() would ask the main window to close
            return;
        }
        command(std::string(text, static_cast<std::size_t>(length)));
    });
}

void showSettled(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "window not active\n");
    QTest::qWait(kSettleMilliseconds);
}

// Counts Timer2's ticks through its timeout() signal, whatever Timer2's class,
// and says when the curve is complete.
class CurveWatch : public QObject {
    Q_OBJECT

public:
    explicit CurveWatch(TForm1& form) : QObject(&form), form_(form) {}

    void start() {
        QObject* timer = form_.findChild<QObject*>(QStringLiteral("Timer2"));
        const QMetaObject* meta = timer ? timer->metaObject() : nullptr;
        const int signal = meta ? meta->indexOfSignal("timeout()") : -1;
        if (signal < 0) {
            std::fprintf(stderr, "the form has no Timer2 with a timeout() signal\n");
            std::exit(2);
        }
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("tick()"));
        connection_ = connect(timer, meta->method(signal), this, slot);
        // The curve's time runs from the click on OK.
        connect(form_.findChild<QPushButton*>(QStringLiteral("Button1")), &QPushButton::clicked,
                this, [this] { clock_.start(); });
    }

public slots:
    void tick() {
        ++ticks_;
        if (form_.spiralState().Fi < form_.spiralState().FiLimit) return;
        const double milliseconds = double(clock_.nsecsElapsed()) / 1e6;
        disconnect(connection_);
        QTimer::singleShot(kSettleMilliseconds, this, [this, milliseconds] {
            announce("finished", {double(ticks_), milliseconds});
        });
    }

private:
    TForm1& form_;
    QMetaObject::Connection connection_;
    QElapsedTimer clock_;
    long ticks_ = 0;
};

int runProgram() {
    TForm1 form;
    showSettled(form);
    announce("idle",
             {double(form.width()), double(form.height()), double(form.font().pixelSize())});
    auto* watch = new CurveWatch(form);
    readCommands(&form, [&form, watch](const std::string&) {
        watch->start();
        enterAndCommit(form, QStringLiteral("5000"), QStringLiteral("100"));
        announce("drawing");
    });
    return QApplication::exec();
}

// Paints the small rectangle, black and white in turn, on every frame.
class RepaintingWindow : public QWidget {
public:
    RepaintingWindow() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(&frames_, &QTimer::timeout, this, [this] {
            black_ = !black_;
            update(kRepainted);
        });
    }
    void start(double rate) {
        frames_.setTimerType(Qt::PreciseTimer);
        frames_.start(static_cast<int>(1000.0 / rate));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        painter.fillRect(kRepainted & event->rect(), black_ ? Qt::black : Qt::white);
    }

private:
    // A segment's few pixels.
    static constexpr QRect kRepainted{400, 300, 4, 4};
    QTimer frames_;
    bool black_ = false;
};

int runBaseline(const std::string& kind, QSize size) {
    std::unique_ptr<QWidget> window;
    QList<double> figures;
    QTimer ticks;
    if (kind == "still") {
        window = std::make_unique<QWidget>();
        (new QLineEdit(window.get()))->setFocus();
    } else if (kind == "repaint") {
        auto repainting = std::make_unique<RepaintingWindow>();
        // As the program's surface, where the screen does not say: 60 Hz.
        const double rate =
            repainting->screen()->refreshRate() > 0 ? repainting->screen()->refreshRate() : 60.0;
        repainting->start(rate);
        figures = {rate};
        window = std::move(repainting);
    } else {
        window = std::make_unique<QWidget>();
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.start(1);
    }
    window->resize(size);
    showSettled(*window);
    announce("ready", figures);
    readCommands(window.get(), [](const std::string&) {});
    return QApplication::exec();
}

std::unique_ptr<QWidget> labelledWindow(QSize size, int pixels) {
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    auto* label =
        new QLabel(QStringLiteral("Rovnice popisující pohyb po Fermatově spirále je dána vztahem"),
                   window.get());
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    label->setFont(font);
    label->move(8, 41);
    label->adjustSize();
    return window;
}

int runFirstFrame(char* arguments[], int count) {
    const std::string kind = arguments[0];
    const char* file = arguments[count - 1];
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> window;
    if (kind == "program") {
        window = std::make_unique<TForm1>();
    } else if (count == 5) {
        window = labelledWindow({std::atoi(arguments[1]), std::atoi(arguments[2])},
                                std::atoi(arguments[3]));
    } else {
        return 2;
    }
    afterFirstFrame([&clock, file] {
        if (FILE* log = std::fopen(file, "a")) {
            std::fprintf(log, "%.9f\n", double(clock.nsecsElapsed()) / 1e9);
            std::fclose(log);
        }
        // Whatever comes after the frame is no part of the start-up.
        _exit(0);
    });
    window->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    prepareDisplay();
    int qtArgumentCount = 1;  // Qt sees only the program's name
    QApplication application(qtArgumentCount, argv);
    // The baselines are plain Qt windows; the program and the labelled
    // window start up as the program does.
    if (mode == "program" || mode == "first-frame") prepareApplication();
    if (mode == "program") return runProgram();
    if (mode == "first-frame" && argc >= 4) return runFirstFrame(argv + 2, argc - 2);
    if ((mode == "still" || mode == "repaint" || mode == "timer") && argc == 4)
        return runBaseline(mode, {std::atoi(argv[2]), std::atoi(argv[3])});
    std::fprintf(stderr, "usage: window_bench program|still|repaint|timer|first-frame ...\n");
    return 2;
}

#include "window_bench.moc"
