// SPDX-License-Identifier: MIT
// The window driving of window_driving.h, through QTest's events.
#include "window_driving.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "spiral_model.h"

namespace bench {
namespace {

// Lets the first frames and the activation pass before the first phase.
constexpr int kSettleMilliseconds = 300;

}  // namespace

// Counts the event and passes it on: the base class returns false, so the widget still paints.
bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) ++count_;
    return QObject::eventFilter(watched, event);
}

void showAndSettle(QWidget& window) {
    window.show();
    window.activateWindow();
    // A window that stays inactive is only reported, and the run goes on.
    if (!QTest::qWaitForWindowActive(&window)) progress("the window did not become active");
    QTest::qWait(kSettleMilliseconds);
}

// Nothing here clears the fields, so text already in them stays beside what is typed.
void enterInputs(QWidget& form, const char* angle, const char* coefficient) {
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QString::fromUtf8(angle));
    QTest::keyClicks(control<QLineEdit>(form, "Edit2"), QString::fromUtf8(coefficient));
}

void click(QWidget& form, const char* button) {
    QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
}

// Steps a model of its own, without a window or timer, so the count does not depend on timing.
long recommendedCurveTicks() {
    spiral::SpiralState state;
    spiral::ActivateReset(state);
    spiral::CommitInputs(state, "5000", "100");
    long ticks = 0;
    // Testing after the step counts the one that reaches FiLimit: if that is the third, the result
    // is 3.
    do {
        spiral::StepSegment(state, {280, 288});
        ++ticks;
    } while (state.Fi < state.FiLimit);
    return ticks;
}

}  // namespace bench
