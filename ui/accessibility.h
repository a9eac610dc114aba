// SPDX-License-Identifier: MIT
// What a screen reader is told beyond the controls' own texts: that the form
// is the program's frame, that the controls stand on it, and what the
// drawing shows.
//
// The controls sit in a scroll area, on its viewport, on the client area
// (clientarea.h): three levels with nothing to say. In the accessible tree
// the form's children are the controls on the client area themselves, which
// unit1.ui marks with a formControls property, and their parent is the
// form; the scroll area and its scroll bars are left out, as it scrolls to
// whatever control takes the focus. The drawing surface is an image (a
// graphic) named "Kreslicí plocha".
//
// The drawing surface's accessible description says in Czech whether the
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

// Screen readers see a TForm1 as a window rather than as a plain area, with
// its controls straight below it. Runs before the form is built.
void installFormAccessibility();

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
