// SPDX-License-Identifier: MIT
#include "unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <exception>
#include <string_view>

#include "animationtimer.h"
#include "canvas.h"
#include "dialogs.h"
#include "drawingsurface.h"
#include "placement.h"
#include "programicon.h"
#include "ui_unit1.h"

namespace {

// The outer size of the window, frame included, wherever there is a frame.
constexpr QSize kOuterSize(995, 670);
constexpr QRgb kAxisColour = qRgb(255, 255, 0);
constexpr QRgb kCurveColour = qRgb(0, 0, 0);
constexpr int kAxisPenWidth = 1;
constexpr int kCurvePenWidth = 2;

const QString kAngleInvalidMessage =
    QStringLiteral("fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
const QString kCoefficientInvalidMessage =
    QStringLiteral("a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
const QString kQuitQuestion = QStringLiteral("Opravdu chcete skončit?");

// Often enough to follow the drawing, seldom enough not to flood a screen
// reader: at most four changes a second.
constexpr std::chrono::milliseconds kDescribeInterval{250};
const QString kEmptyDescription = QStringLiteral("Prázdná plocha, zatím nic nenakresleno.");
const QString kDrawingDescription = QStringLiteral("Kreslí se spirála: dosaženo %1 % úhlu.");
const QString kFinishedDescription = QStringLiteral("Spirála je nakreslena.");

QPoint toQPoint(spiral::Point point) { return {point.X, point.Y}; }

// Screen readers see the form as what it is, the program's frame, rather
// than as a plain area.
QAccessibleInterface* formAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("TForm1") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    QAccessible::installFactory(formAccessible);
    ui_->setupUi(this);
    applyFontHeights();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);
    // The window paints its own background behind the scrolled controls, as
    // it did without them, and it still paints first.
    ui_->ScrollBox1->viewport()->setAutoFillBackground(false);
    ui_->ClientArea->setAutoFillBackground(false);
    // Whichever way a control gets the focus (Tab, a click, a handler), it
    // is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && ui_->ClientArea->isAncestorOf(now)) ui_->ScrollBox1->ensureWidgetVisible(now);
    });

    Timer2 = new AnimationTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setRestCondition([this] { return !(state_.FiLimit > 0) || settled_; });
    connect(Timer2, &AnimationTimer::timeout, this, &TForm1::Timer2Timer);
    connect(Timer2, &AnimationTimer::frameEnded, this, &TForm1::describeFromFrame);
    connect(Timer2, &AnimationTimer::activeChanged, this, &TForm1::describeDrawing);
    // A new size moves the centre that the ticks draw around.
    connect(ui_->Image1, &DrawingSurface::resized, this, &TForm1::wakeAnimation);
    describeDrawing();
    setProgramIconAfterFirstFrame(this);
}

TForm1::~TForm1() = default;

// Own fonts set their pixel height; labels then size themselves to their text.
void TForm1::applyFontHeights() {
    QList<QWidget*> widgets = findChildren<QWidget*>();
    widgets.prepend(this);
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("fontHeight");
        if (!height.isValid()) continue;
        QFont font = widget->font();
        font.setPixelSize(-height.toInt());
        widget->setFont(font);
    }
    for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
}

void TForm1::FormActivate() {
    guarded([this] {
        spiral::ActivateReset(state_);
        ui_->Edit1->setFocus();
    });
    wakeAnimation();
}

void TForm1::Button1Click() {
    guarded([this] {
        const QByteArray angle = ui_->Edit1->text().toUtf8();
        const QByteArray coefficient = ui_->Edit2->text().toUtf8();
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
    guarded([this] {
        ui_->Edit1->clear();
        ui_->Edit2->clear();
        ui_->Edit1->setFocus();
        spiral::NewInputReset(state_);
        DrawingSurface& image = *ui_->Image1;
        Canvas& canvas = image.canvas();
        canvas.setBrushColor(Qt::white);
        canvas.fillRect(QRect(0, 0, image.width(), image.height()));
        image.repaint();
        image.hide();
    });
    wakeAnimation();
}

void TForm1::Button2Click() {
    guarded([this] { close(); });
}

void TForm1::FormCloseQuery(bool& canClose) {
    if (!guarded([&] { canClose = confirm(this, kQuitQuestion); })) canClose = false;
}

void TForm1::Timer2Timer() {
    guarded([this] {
        DrawingSurface& image = *ui_->Image1;
        const spiral::Point center{image.width() / 2, image.height() / 2};
        if (state_.FiLimit > 0 && !(state_.Fi < state_.FiLimit)) settled_ = true;
        const std::optional<spiral::Segment> segment = nextSegment(center);
        if (!segment) return;
        Canvas& canvas = image.canvas();
        canvas.setPenColor(kCurveColour);
        canvas.setPenWidth(kCurvePenWidth);
        canvas.moveTo(toQPoint(segment->From));
        canvas.lineTo(toQPoint(segment->To));
    });
}

// One step of the model, from the last segment's end where that is still the
// point at Fi (a commit or a new input changes Fi or A, a resize the centre).
// Values equal as doubles give the same point, 0 and -0 too.
std::optional<spiral::Segment> TForm1::nextSegment(spiral::Point center) {
    const bool known = curveEnd_ && curveEnd_->Fi == state_.Fi && curveEnd_->A == state_.A &&
                       curveEnd_->center == center;
    const std::optional<spiral::Segment> segment =
        known ? spiral::StepSegment(state_, center, curveEnd_->point)
              : spiral::StepSegment(state_, center);
    if (segment) curveEnd_ = CurveEnd{state_.Fi, state_.A, center, segment->To};
    return segment;
}

// Ticks may change what a tick does next; so may every handler that changes
// the state or the picture's size.
void TForm1::wakeAnimation() {
    settled_ = false;
    Timer2->wake();
    describeDrawing();
}

void TForm1::describeFromFrame() {
    if (Timer2->now() - lastDescribed_ >= kDescribeInterval) describeDrawing();
}

// The drawing's state in words: empty, the share of the angle reached so
// far, or finished. Setting a new description tells the screen reader.
void TForm1::describeDrawing() {
    QString text = kEmptyDescription;
    if (state_.FiLimit > 0 && ui_->Image1->isVisible()) {
        if (state_.Fi >= state_.FiLimit) {
            text = kFinishedDescription;
        } else {
            const double share = std::clamp(state_.Fi / state_.FiLimit, 0.0, 1.0);
            text = kDrawingDescription.arg(static_cast<int>(share * 100));
        }
    }
    if (text == ui_->Image1->accessibleDescription()) return;
    lastDescribed_ = Timer2->now();
    ui_->Image1->setAccessibleDescription(text);
    QAccessibleEvent changed(ui_->Image1, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        emit activated();
    }
    // The frame's size is known only once the window manager has framed the
    // window; then the client area gives up what the frame takes, and the
    // frame is centred. The controls' area keeps that client size however
    // small the screen makes the window; the rest is reached by scrolling.
    if (framedNow(this, event, framed_)) {
        designClient_ = kOuterSize.shrunkBy(reportedFrame(this));
        fitClientArea();
        resizeAndCentre(this, designClient_);
    }
    if (event->type() == QEvent::Resize) fitClientArea();
    return handled;
}

// The controls' area is the client area of a full-size window. On a screen
// of a fractional scale the frame's size in logical pixels is rounded, and a
// full-size window's client area can come out a pixel smaller than reckoned;
// that pixel is not worth a scroll bar.
void TForm1::fitClientArea() {
    QSize area = designClient_;
    if (area.width() - width() == 1) area.setWidth(width());
    if (area.height() - height() == 1) area.setHeight(height());
    ui_->ClientArea->resize(area);
}

// A focused button is pressed by Enter as well as by Space; Enter elsewhere
// presses nothing.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (!key->isAutoRepeat()) button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    emit closeQuery(canClose);
    event->setAccepted(canClose);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_ || event->spontaneous()) return;
    shownOnce_ = true;
    centreOnScreen(this);
    // Showing the main window gives it the keyboard focus, also where no
    // window manager hands it over.
    activateWindow();
}

template <typename Body>
bool TForm1::guarded(Body&& body) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    return false;
}

// The report opens from the event loop once the failed event is over, so a
// failing tick never holds its own timer inside the report's loop. At most
// one report is open or waiting at a time.
void TForm1::reportError(const QString& text) {
    if (errorReportPending_) return;
    errorReportPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            showErrorReport(this, text);
            errorReportPending_ = false;
        },
        Qt::QueuedConnection);
}
