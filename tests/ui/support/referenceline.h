// SPDX-License-Identifier: MIT
// The pixels the window's picture should have, drawn without the window's
// canvas, so that a test compares what the window drew with an expectation of
// its own.
#pragma once

#include <QImage>
#include <QRgb>
#include <QtGlobal>

#include "spiral_model.h"

// A plain walk of one line in device pixels at device pixel ratio `ratio`,
// written for clarity rather than speed: both ends rounded to device pixels
// (halves up), the last round(ratio) device steps left out (but never the
// first), every step a square of max(1, round(width x ratio)) device pixels
// reaching round(ratio x (width / 2)) up and left. Steps whose square lies
// wholly beside the image are skipped, so an end a billion pixels away costs
// no more than a short line.
void referenceLine(QImage& image, qreal ratio, spiral::Segment segment, int width, QRgb colour);
