// SPDX-License-Identifier: MIT
// What the window tests share: the main window under test, shown and active,
// its controls by name, its spiral state and its picture, typing into the
// fields and pressing OK, the picture's colours and its axes, the ticks of
// the animation, and the two messages about invalid input.
//
// Ticks come two ways. waitForTicks waits for Timer2 itself, in real time:
// for tests whose subject is the timer (it keeps ticking, also behind an open
// dialog). tick and tickUntilFinished run the tick handler directly, as many
// times as asked and at once: for tests of what ticks draw and do to the
// state. A test that counts its ticks exactly first stops Timer2's clock with
// stopTimer, so that no real tick comes between; moveClock then moves that
// clock on, and Timer2's frames, still coming in real time, deliver exactly
// the ticks that became due: for tests that ticks come through the event
// loop (behind an open dialog) without depending on how fast it runs.
#pragma once

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>

#include "drawing/animationtimer.h"
#include "drawing/drawingsurface.h"
#include "form/unit1.h"
#include "spiral_model.h"
#include "startup/startup.h"

inline const QString kAngleMessage =
    QStringLiteral("fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
inline const QString kCoefficientMessage =
    QStringLiteral("a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");

// The picture's colours: the surface, the axes, the curve.
inline constexpr QRgb kWhite = 0xffffffff;
inline constexpr QRgb kYellow = 0xffffff00;
inline constexpr QRgb kBlack = 0xff000000;
// The drawing surface, in logical pixels, and its centre, where the axes
// cross and the curve starts: each side divided by 2, truncated.
inline constexpr QSize kSurface(561, 577);
inline constexpr QPoint kCentre(280, 288);

// The surface as the window shows it at device pixel ratio `ratio` before any
// drawing: white, ceil(size x ratio) device pixels.
QImage blankPicture(qreal ratio = 1);
// The pixels of image that are not white, row by row.
QList<QPoint> painted(const QImage& image);
// The blank surface with the two yellow axes that OK draws, 1 pixel wide:
// x = 280 for y 10..566 and y = 288 for x 11..551 at ratio 1, each walked in
// device pixels from its first end towards its second, which stays unpainted.
QImage axesPicture(qreal ratio = 1);
// The picture with those axes drawn over it again, as a second OK does.
QImage withAxesOver(QImage picture);
// Draws onto picture, at its device pixel ratio, the segments of the ticks
// that take state's angle to fiNow, each walked by referenceLine rather than
// by the window's canvas; a null picture becomes the blank surface at the
// first segment. False if no run of ticks from state reaches fiNow.
bool drawTicksByModel(QImage& picture, spiral::SpiralState state, double fiNow);

class QLineEdit;

// Types text over what the field holds, one key event a character as a
// keyboard layout or an input method delivers it; true when the field then
// holds exactly that text.
bool typeInto(QLineEdit* edit, const QString& text);
// Types the angle and the coefficient into the form's fields and clicks OK;
// true when both fields held exactly what was typed.
bool enterAndCommit(const QWidget& form, const QString& angle, const QString& coefficient);

class WindowTestBase {
protected:
    // A new window, shown; true once it is the active window.
    bool showForm();

    template <typename T = QWidget>
    T* control(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    DrawingSurface* image() const { return control<DrawingSurface>("Image1"); }
    // The bitmap; a null image until the first drawing creates it.
    QImage picture() const;
    const spiral::SpiralState& state() const { return form_->spiralState(); }
    // typeInto and enterAndCommit for the form under test.
    bool type(const char* editName, const QString& text) const;
    bool commit(const QString& angle, const QString& coefficient) const;
    void clickOk() const;
    // Runs the event loop until count more ticks have come; false on timeout.
    bool waitForTicks(int count, int milliseconds = 5000) const;
    // True if the animation is alive: Timer2 delivers count more ticks, or
    // it rests on a state that a tick does not change (a tick run by hand
    // leaves the state and the picture as they were).
    bool ticksGoOn(int count, int milliseconds = 5000) const;
    // From here on only the test's own ticks move the animation.
    void stopTimer() const;
    // Moves the clock that stopTimer stopped on by `by`: its frames deliver
    // that many more ticks.
    void moveClock(std::chrono::milliseconds by) const;
    // Runs the tick handler count times, then lets the event loop run once,
    // so that what the ticks posted (repaints, an error report) happens.
    void tick(int count = 1) const;
    // Ticks as tick() does until the curve has finished (Fi >= FiLimit);
    // false if it has not after `limit` ticks.
    bool tickUntilFinished(int limit = 100000) const;
    // Commits 5000 and 100 and ticks the curve to its end; true if it got there.
    bool drawRecommendedCurve() const;

    std::unique_ptr<TForm1> form_;

private:
    // The time of Timer2's clock while the test holds it.
    std::shared_ptr<std::chrono::nanoseconds> clockTime_ =
        std::make_shared<std::chrono::nanoseconds>(0);
};

// The main() of a window test, set up as the program's own (startup.h), with
// an application that outlives the windows the test closes; then the test
// object's cases.
#define WINDOW_TEST_MAIN(TestClass)                     \
    int main(int argc, char* argv[]) {                  \
        prepareDisplay();                               \
        QApplication application(argc, argv);           \
        QApplication::setQuitOnLastWindowClosed(false); \
        prepareApplication();                           \
        TestClass test;                                 \
        return QTest::qExec(&test, argc, argv);         \
    }
