// SPDX-License-Identifier: MIT
#include "form/unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <optional>
#include <string_view>

#include "drawing/animationtimer.h"
#include "drawing/canvas.h"
#include "drawing/drawingdescription.h"
#include "drawing/drawingsurface.h"
#include "dialogs/dialogs.h"
#include "form/formcontrols.h"
#include "dialogs/placement.h"
#include "form/scrolledclientarea.h"
#include "picture/pictureactions.h"
#include "ui_unit1.h"

namespace {

constexpr QRgb kAxisColour = qRgb(255, 255, 0);
constexpr QRgb kCurveColour = qRgb(0, 0, 0);
constexpr int kAxisPenWidth = 1;
constexpr int kCurvePenWidth = 2;

const QString kAngleInvalidMessage =
    QStringLiteral("fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
const QString kCoefficientInvalidMessage =
    QStringLiteral("a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
const QString kQuitQuestion = QStringLiteral("Opravdu chcete skončit?");

QPoint toQPoint(spiral::Point point) { return {point.X, point.Y}; }

// The view owns nothing, so the byte array must outlive it; Button1Click keeps both arrays in
// locals for that reason.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    applyFontHeights(this);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    // The definition's size is the window's outer size, frame included,
    // wherever there is a frame.
    new ScrolledClientArea(this, ui_->ScrollBox1, ui_->ClientArea, size());
    letEnterPressButtons(this);

    Timer2 = new AnimationTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Only a curve being drawn changes with a tick; a finished one's ticks draw
    // its end point again and again.
    Timer2->setRestCondition(
        [this] { return spiral::Phase(state_) != spiral::AnimationPhase::Drawing; });
    connect(Timer2, &AnimationTimer::timeout, this, &TForm1::Timer2Timer);
    // A new size moves the centre that the ticks draw around.
    connect(ui_->Image1, &DrawingSurface::resized, this, &TForm1::wakeAnimation);
    description_ = new DrawingDescription(ui_->Image1, state_, Timer2);
    new PictureActions(this, ui_->Image1, errorReport_, {ui_->Edit1, ui_->Edit2});
}

// Defined here, where ui_unit1.h makes Ui::TForm1 a complete type; unique_ptr cannot delete the
// forward declaration that the header has.
TForm1::~TForm1() = default;

void TForm1::FormActivate() {
    errorReport_.guard([this] {
        spiral::ActivateReset(state_);
        ui_->Edit1->setFocus();
    });
    // Stands outside the guard, so Timer2 and the description follow the state even when the reset
    // or the focus change throws.
    wakeAnimation();
}

void TForm1::Button1Click() {
    errorReport_.guard([this] {
        const QByteArray angle = ui_->Edit1->text().toUtf8();
        const QByteArray coefficient = ui_->Edit2->text().toUtf8();
        // A return in these cases leaves only the lambda: no axes are drawn and the picture stays
        // as it was, but wakeAnimation below still runs.
        switch (spiral::CommitInputs(state_, view(angle), view(coefficient))) {
            case spiral::CommitOutcome::AngleInvalid:
                showInformation(this, kAngleInvalidMessage);
                return;
            case spiral::CommitOutcome::CoefficientInvalid:
                showInformation(this, kCoefficientInvalidMessage);
                return;
            case spiral::CommitOutcome::Ok:
                break;
        }
        DrawingSurface& image = *ui_->Image1;
        // Button3Click hides the picture, so each accepted input has to show it again before
        // drawing.
        image.show();
        Canvas& canvas = image.canvas();
        canvas.setPenColor(kAxisColour);
        canvas.setPenWidth(kAxisPenWidth);
        const auto [vertical, horizontal] = spiral::AxisLines(image.width(), image.height());
        for (const spiral::Segment& axis : {vertical, horizontal}) {
            canvas.moveTo(toQPoint(axis.From));
            canvas.lineTo(toQPoint(axis.To));
        }
    });
    // Whatever the outcome, an overflow too: the state may have changed.
    wakeAnimation();
}

void TForm1::Button3Click() {
    errorReport_.guard([this] {
        ui_->Edit1->clear();
        ui_->Edit2->clear();
        ui_->Edit1->setFocus();
        spiral::NewInputReset(state_);
        DrawingSurface& image = *ui_->Image1;
        Canvas& canvas = image.canvas();
        // The order matters: the canvas is whitened, then repaint puts that on the screen at once,
        // then the picture is hidden. Qt paints nothing for a hidden widget, so a repaint after
        // hide would have no effect.
        canvas.setBrushColor(Qt::white);
        canvas.fillRect(QRect(0, 0, image.width(), image.height()));
        image.repaint();
        image.hide();
    });
    wakeAnimation();
}

void TForm1::Button2Click() {
    // close() sends a close event, so this button passes through closeEvent and the question in
    // FormCloseQuery like any other request to close.
    errorReport_.guard([this] { close(); });
}

// A request to close asks and is refused; Yes closes the window again, and
// that request the answer lets through. A request made while the question
// or another dialog is open, by any way of closing the window, neither
// closes it nor asks: one dialog at a time.
void TForm1::FormCloseQuery(bool& canClose) {
    canClose = quitConfirmed_;
    // The question, once shown, is the active modal dialog until answered.
    if (canClose || QApplication::activeModalWidget()) return;
    errorReport_.guard([this] {
        confirm(this, kQuitQuestion, [this](bool yes) {
            if (!yes) return;
            quitConfirmed_ = true;
            close();
        });
    });
}

void TForm1::Timer2Timer() {
    errorReport_.guard([this] {
        DrawingSurface& image = *ui_->Image1;
        // The centre is worked out anew at each tick from the picture's present size, so a resize
        // between two ticks shifts the segments that follow, not those already drawn.
        const std::optional<spiral::Segment> segment =
            spiral::StepSegment(state_, spiral::Center(image.width(), image.height()));
        if (!segment) return;
        Canvas& canvas = image.canvas();
        canvas.setPenColor(kCurveColour);
        canvas.setPenWidth(kCurvePenWidth);
        // Each segment begins with its own moveTo and sets its own pen, so it does not depend on
        // where Button1Click left the pen after the axes.
        canvas.moveTo(toQPoint(segment->From));
        canvas.lineTo(toQPoint(segment->To));
    });
}

// What the next tick does may have changed: Timer2 asks again whether to
// deliver ticks, and the drawing's description is told at once.
void TForm1::wakeAnimation() {
    Timer2->wake();
    description_->update();
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        // Set before the signal goes out, so an activation that arrives while a handler runs, or
        // later when a message box hands the focus back, does not run FormActivate again and reset
        // the state.
        activatedOnce_ = true;
        emit activated();
    }
    return handled;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // With no handler connected, the window closes. The emit calls FormCloseQuery directly, so
    // canClose holds the answer by the next line.
    bool canClose = true;
    emit closeQuery(canClose);
    event->setAccepted(canClose);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // window then keeps the place the user gave it.
    if (shownOnce_ || event->spontaneous()) return;
    shownOnce_ = true;
    centreOnScreen(this);
    // Showing the main window gives it the keyboard focus, also where no
    // window manager hands it over.
    activateWindow();
}
