// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

#include "animationtimer.h"
#include "drawingsurface.h"

namespace {

// Gives the form the window role for screen readers and keeps the drawing surface's accessible
// description in step with the curve. update() picks the text from the spiral state;
// updateFromFrame() calls it after frames, held back by this interval while the timer runs. The
// state and the timer are borrowed, so they must stay alive as long as updates can come.
constexpr std::chrono::milliseconds kFrameDescriptionInterval{250};  // four a second
const QString kEmptyDescription = QStringLiteral("Prázdná plocha, zatím nic nenakresleno.");
const QString kDrawingDescription = QStringLiteral("Kreslí se spirála: dosaženo %1 % úhlu.");
const QString kFinishedDescription = QStringLiteral("Spirála je nakreslena.");

// Null for any other class lets Qt go on to its other factories.
QAccessibleInterface* formAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("TForm1") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void installFormAccessibility() { QAccessible::installFactory(formAccessible); }

DrawingDescription::DrawingDescription(DrawingSurface* surface, const spiral::SpiralState& state,
                                       AnimationTimer* timer)
    : QObject(surface), surface_(surface), state_(state), timer_(timer) {
    connect(timer, &AnimationTimer::frameEnded, this, &DrawingDescription::updateFromFrame);
    update();
}

// The frame that brings the animation to rest tells it at once.
void DrawingDescription::updateFromFrame() {
    if (!timer_->isActive() || timer_->now() - lastChange_ >= kFrameDescriptionInterval) update();
}

// Setting a new description tells the screen reader.
void DrawingDescription::update() {
    QString text = kEmptyDescription;
    // A limit above zero also keeps the division below from dividing by zero.
    if (state_.FiLimit > 0 && surface_->isVisible()) {
        if (state_.Fi >= state_.FiLimit) {
            text = kFinishedDescription;
        } else {
            const double share = std::clamp(state_.Fi / state_.FiLimit, 0.0, 1.0);
            // Truncated, not rounded: Fi at 4999 of 5000 gives 99.
            text = kDrawingDescription.arg(static_cast<int>(share * 100));
        }
    }
    // An unchanged text returns before lastChange_ moves, so the interval runs from the last text
    // really told.
    if (text == surface_->accessibleDescription()) return;
    lastChange_ = timer_->now();
    surface_->setAccessibleDescription(text);
    QAccessibleEvent changed(surface_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
