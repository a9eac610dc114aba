// SPDX-License-Identifier: MIT
// The three workers of workers.h: the main window, typed into and clicked,
// and the two baseline windows.
#include "workers.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "fonts.h"
#include "lockstep.h"
#include "unit1.h"
#include "window_driving.h"

namespace bench {
namespace {

// About one display frame at 60 Hz, as the drawing surface flushes its
// changes.
constexpr int kFrameMilliseconds = 16;
// The repainted rectangle: a segment's few pixels, at the surface's centre.
constexpr QRect kRepainted(416 + 280, 32 + 288, 4, 4);

// A 1 ms timer ticking from the start, like the main window's Timer2.
void startTicking(QTimer& timer) {
    timer.setInterval(1);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start();
}

// A baseline's phases, named "<idle>" and "<ticks>" in its log.
std::array<Phase, kPhaseCount> baselinePhases(const Options& options, const char* idleName,
                                              const char* ticksName) {
    const long ticks = recommendedCurveTicks();
    const auto untilTicks = [ticks](long delivered) { return delivered >= ticks; };
    const double idle = options.idleSeconds;
    return {{{idleName, {}, {}, {}, idle},
             {ticksName, {}, {}, untilTicks},
             {idleName, {}, {}, {}, idle},
             {ticksName, {}, {}, untilTicks},
             {ticksName, {}, {}, untilTicks}}};
}

// Paints the small rectangle, black and white in turn, on every frame.
class RepaintingWindow : public QWidget {
public:
    RepaintingWindow() {
        resize(kWindowSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
        QObject::connect(&frames_, &QTimer::timeout, this, [this] {
            black_ = !black_;
            update(kRepainted);
        });
        frames_.setTimerType(Qt::PreciseTimer);
        frames_.start(kFrameMilliseconds);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        painter.fillRect(kRepainted & event->rect(), black_ ? Qt::black : Qt::white);
    }

private:
    QTimer frames_;
    bool black_ = false;
};

}  // namespace

int runProgramWorker(const Options& options) {
    installFontSubstitutes();
    TForm1 form;
    QTimer* timer = control<QTimer>(form, "Timer2");
    const PaintCounter paints(control<QWidget>(form, "Image1"));
    const long ticks = recommendedCurveTicks();
    const auto clickOk = [&form] { click(form, "Button1"); };
    const auto untilTicks = [ticks](long delivered) { return delivered >= ticks; };
    const auto curveFinished = [&form](long) {
        return !(form.spiralState().Fi < form.spiralState().FiLimit);
    };
    const auto newInput = [&form](const char* angle, const char* coefficient) {
        return [&form, angle, coefficient] {
            click(form, "Button3");
            enterInputs(form, angle, coefficient);
        };
    };
    const double idle = options.idleSeconds;
    return runPhases(
        form, timer, paints,
        {{{"program: empty window", {}, {}, {}, idle},
          {"program: recommended curve", [&form] { enterInputs(form, "5000", "100"); }, clickOk,
           curveFinished},
          {"program: finished state", {}, {}, {}, idle},
          {"program: coefficient 1e300", newInput("5000", "1e300"), clickOk, untilTicks},
          {"program: angle 1e300", newInput("1e300", "100"), clickOk, untilTicks}}});
}

int runBareWorker(const Options& options) {
    QWidget window;
    window.resize(kWindowSize);
    const PaintCounter paints(&window);
    QTimer timer;
    startTicking(timer);
    return runPhases(window, &timer, paints,
                     baselinePhases(options, "bare: idle", "bare: curve's ticks"));
}

int runRepaintWorker(const Options& options) {
    RepaintingWindow window;
    const PaintCounter paints(&window);
    QTimer timer;
    startTicking(timer);
    return runPhases(window, &timer, paints,
                     baselinePhases(options, "repaint: idle", "repaint: curve's ticks"));
}

}  // namespace bench
