// SPDX-License-Identifier: MIT
// The drawing surface's accessible description: it says in Czech whether the
// surface is empty, how much of the angle the curve has reached, or that it
// is finished. It is brought up to date at every change of the animation's
// state and, while the curve grows, from Timer2's frames at most four times
// a second: often enough to follow the drawing, seldom enough not to flood
// the reader. It has no timer of its own.
#pragma once

#include <QObject>
#include <chrono>

#include "spiral_model.h"

class AnimationTimer;
class DrawingSurface;

class DrawingDescription : public QObject {
    Q_OBJECT

public:
    DrawingDescription(DrawingSurface* surface, const spiral::SpiralState& state,
                       AnimationTimer* timer);

    // Tells the drawing's state now; the window calls it at every change of
    // what the animation does.
    void update();

private:
    void updateFromFrame();

    DrawingSurface* surface_;
    const spiral::SpiralState& state_;
    AnimationTimer* timer_;
    std::chrono::nanoseconds lastChange_{0};  // on Timer2's clock
};
