// SPDX-License-Identifier: MIT
#include <QScroller>
#include <QScrollerProperties>
#include <QVariant>
#include <QWidget>
#include <emscripten.h>

#include "form/fingerscrolling.h"

// The page's touches reach the widgets as the mouse events Qt makes of
// them: the scroller follows those. It is not given the touches themselves,
// which it would keep from the controls, so that a tap would no longer focus
// a field or press a button. A page without a touch screen (a desktop
// browser's) keeps dragging for selecting text in the fields.
void scrollByFinger(QWidget* viewport) {
    if (EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) == 0) return;
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    const QVariant noOvershoot = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, noOvershoot);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, noOvershoot);
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    scroller->setScrollerProperties(properties);
}
