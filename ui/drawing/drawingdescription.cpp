// SPDX-License-Identifier: MIT
#include "drawing/drawingdescription.h"

#include <QAccessible>

#include "drawing/animationtimer.h"
#include "drawing/drawingsurface.h"

namespace {

constexpr std::chrono::milliseconds kFrameDescriptionInterval{250};  // four a second
const QString kEmptyDescription = QStringLiteral("Prázdná plocha, zatím nic nenakresleno.");
const QString kDrawingDescription = QStringLiteral("Kreslí se spirála: dosaženo %1 % úhlu.");
const QString kFinishedDescription = QStringLiteral("Spirála je nakreslena.");

}  // namespace

// The surface owns this object as its QObject parent, while state is held by reference and must
// outlive it. The closing update gives the surface a description before any frame ends.
DrawingDescription::DrawingDescription(DrawingSurface* surface, const spiral::SpiralState& state,
                                       AnimationTimer* timer)
    : QObject(surface), surface_(surface), state_(state), timer_(timer) {
    connect(timer, &AnimationTimer::frameEnded, this, &DrawingDescription::updateFromFrame);
    update();
}

// The frame that brings the animation to rest tells it at once.
void DrawingDescription::updateFromFrame() {
    // lastChange_ moves only when the text does: after a change at 1000 ms, frames of a running
    // timer are skipped until 1250 ms. Direct calls of update ignore this wait.
    if (!timer_->isActive() || timer_->now() - lastChange_ >= kFrameDescriptionInterval) update();
}

// Setting a new description tells the screen reader.
void DrawingDescription::update() {
    // Stays in force for a hidden surface as well as for the idle phase.
    QString text = kEmptyDescription;
    if (surface_->isVisible()) {
        switch (spiral::Phase(state_)) {
            case spiral::AnimationPhase::Idle:
                break;
            case spiral::AnimationPhase::Drawing:
                // The cast drops the fraction, so a progress of 0.999 reads 99.
                text =
                    kDrawingDescription.arg(static_cast<int>(spiral::CurveProgress(state_) * 100));
                break;
            case spiral::AnimationPhase::Finished:
                text = kFinishedDescription;
                break;
        }
    }
    // Returning before lastChange_ is set keeps an unchanged percentage from delaying the next one
    // that differs.
    if (text == surface_->accessibleDescription()) return;
    lastChange_ = timer_->now();
    surface_->setAccessibleDescription(text);
    QAccessibleEvent changed(surface_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
