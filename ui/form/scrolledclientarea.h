// SPDX-License-Identifier: MIT
// The window's controls sit on a scrolled area of the size that a full-size
// window's client area has, so a window that its screen makes smaller keeps
// every control in reach, and a control that gets the focus (by Tab, a click
// or a handler) is scrolled into view. In the page a finger's swipe on a
// touch screen scrolls it too (fingerscrolling.h).
//
// The frame's size is known only once the window manager has framed the
// window: then the client area gives up what the frame takes, and the frame
// is centred on the screen (placement.h). The window still paints its own
// background behind the controls, and paints it first.
#pragma once

#include <QObject>
#include <QSize>

class QScrollArea;
class QWidget;

class ScrolledClientArea : public QObject {
public:
    // area: the widget of scrollBox that holds the controls; outerSize: the
    // window's full size, frame included, which area has until the frame is
    // known.
    ScrolledClientArea(QWidget* window, QScrollArea* scrollBox, QWidget* area, QSize outerSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* window_;
    QWidget* area_;
    QSize outerSize_;
    QSize fullClient_;  // the client area of a full-size window
    bool framed_ = false;
};
