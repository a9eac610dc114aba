// SPDX-License-Identifier: MIT
// The main window, Form1. Every event reaches one handler, which calls one
// operation of the spiral model and draws what it returns on Image1:
//
//   first activation     -> FormActivate   -> ActivateReset; focus the angle field
//   OK                   -> Button1Click   -> CommitInputs; a message, or the yellow axes
//   "Nové zadání"        -> Button3Click   -> NewInputReset; erase and hide the picture
//   Timer2, 1 ms a tick  -> Timer2Timer    -> StepSegment; one black segment
//   "Konec"              -> Button2Click   -> close the window
//   the drawing's menu   -> PictureActions -> copy the picture, save it as PNG or SVG
//   any request to close -> FormCloseQuery -> "Opravdu chcete skončit?", only Yes closes
//
// Timer2 (animationtimer.h) delivers the ticks that are due once a display
// frame, and rests while no tick can change anything: while the limit is not
// positive, and once the curve has finished. Every handler
// that may change the state, and a new size of the picture, wakes it.
//
// The buttons and the two form events are bound to their handlers in
// unit1.ui; its fontHeight properties are the controls' pixel heights, and
// Enter presses a focused button (formcontrols.h). Around the handlers: the
// scrolled client area (scrolledclientarea.h), what a screen reader is told
// of the drawing (drawingdescription.h), the drawing's menu
// (pictureactions.h). An error that escapes a handler ends that handler and
// is shown, once the event is over, in the error report (errorreport.h).
// What the application sets up before the window exists is in startup.h.
#pragma once

#include <QWidget>
#include <memory>

#include "dialogs/errorreport.h"
#include "spiral_model.h"

class AnimationTimer;
class DrawingDescription;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The state the handlers share, for the tests and benchmarks, which check
    // it to the last bit. Nothing a user or a screen reader can see shows it
    // so: the picture shows the curve in whole pixels, the drawing's
    // description the share of the angle in whole percent.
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
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void wakeAnimation();

    std::unique_ptr<Ui::TForm1> ui_;
    AnimationTimer* Timer2 = nullptr;
    DrawingDescription* description_ = nullptr;
    ErrorReport errorReport_{this};
    spiral::SpiralState state_;
    bool activatedOnce_ = false;
    // The quit question was answered Yes.
    bool quitConfirmed_ = false;
    bool shownOnce_ = false;
};
