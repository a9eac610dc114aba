// SPDX-License-Identifier: MIT
// The main window, Form1. Every event reaches one handler, which calls one
// operation of the spiral model and draws what it returns on Image1:
//
//   first activation     -> FormActivate   -> ActivateReset; focus the angle field
//   OK                   -> Button1Click   -> CommitInputs; a message, or the yellow axes
//   "Nové zadání"        -> Button3Click   -> NewInputReset; erase and hide the picture
//   Timer2, 1 ms a tick  -> Timer2Timer    -> StepSegment; one black segment
//   "Konec"              -> Button2Click   -> close the window
//   any request to close -> FormCloseQuery -> "Opravdu chcete skončit?", only Yes closes
//
// The controls sit on a scrolled client area of the size a full-size window
// gives them, so a window that its screen makes smaller keeps every control
// in reach; a control that gets the focus is scrolled into view.
//
// Timer2 delivers the ticks that are due once a display frame, and rests
// while no tick can change anything: before any input, after a new input, and
// once the finished curve's last, zero-length segment has been drawn. Every
// handler that changes the state or the picture's size wakes it. The drawing
// surface's accessible description follows the drawing for screen readers:
// at every change of the animation's state, and from the frames at most four
// times a second.
//
// The buttons and the two form events are bound to their handlers in
// unit1.ui. Its fontHeight properties are the controls' pixel heights,
// negative as in a character height (-13: a 13-pixel font); the form applies
// them once it is built. Once the window's first frame is painted, the
// program's icon is set (programicon.h). An error that escapes a handler ends
// that handler and is shown, once the event is over, in the error report.
#pragma once

#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "spiral_model.h"

class AnimationTimer;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const spiral::SpiralState& spiralState() const { return state_; }

public slots:
    void FormActivate();
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void FormCloseQuery(bool& canClose);
    void Timer2Timer();

signals:
    // The window became the program's active window for the first time.
    void activated();
    // Something asks the window to close; a handler may clear canClose.
    void closeQuery(bool& canClose);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyFontHeights();
    void describeDrawing();
    void fitClientArea();
    template <typename Body>
    bool guarded(Body&& body) noexcept;
    void reportError(const QString& text);
    void wakeAnimation();
    void describeFromFrame();
    std::optional<spiral::Segment> nextSegment(spiral::Point center);

    std::unique_ptr<Ui::TForm1> ui_;
    AnimationTimer* Timer2 = nullptr;
    QSize designClient_{995, 670};  // the client area of a full-size window
    spiral::SpiralState state_;
    // The end of the last segment and the state it is the point of: the next
    // tick starts there, instead of computing it again, while Fi, A and the
    // centre are unchanged.
    struct CurveEnd {
        double Fi;
        double A;
        spiral::Point center;
        spiral::Point point;
    };
    std::optional<CurveEnd> curveEnd_;
    // A tick ran on the finished curve since the last wake: it drew the
    // curve's end, and every further tick would draw the same point again.
    bool settled_ = false;
    std::chrono::nanoseconds lastDescribed_{0};  // Timer2's clock
    bool activatedOnce_ = false;
    bool shownOnce_ = false;
    bool framed_ = false;
    bool errorReportPending_ = false;
};
