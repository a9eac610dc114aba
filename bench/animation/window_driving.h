// SPDX-License-Identifier: MIT
// Driving a window as a user would, with typed texts and mouse clicks, and
// counting what it paints.
#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "measuring.h"

namespace bench {

// The main window's size, given to the baseline windows too: the cost of a
// frame grows with the window's area.
constexpr QSize kWindowSize(995, 670);

// Counts the Paint events that a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    long count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long count_ = 0;
};

// The window's child of that name; a window without it ends the benchmark.
template <typename Control>
Control* control(QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QLatin1String(name));
    if (!found) {
        progress(std::string("the window has no ") + name);
        std::exit(2);
    }
    return found;
}

// Shows the window, waits until it is active, then lets the first frames
// and the activation pass.
void showAndSettle(QWidget& window);
// Types the texts into the main window's two fields.
void enterInputs(QWidget& form, const char* angle, const char* coefficient);
void click(QWidget& form, const char* button);

// Ticks from OK to the end of the recommended curve, as the model counts them.
long recommendedCurveTicks();

}  // namespace bench
