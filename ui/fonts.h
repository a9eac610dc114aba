// SPDX-License-Identifier: MIT
#pragma once

// The form's texts name "MS Sans Serif". Maps that family to metric-compatible
// faces (Liberation Sans, then DejaVu Sans). Must run before any widget exists.
void installFontSubstitutes();

class QWidget;

// The form's controls name their own font's pixel height in a fontHeight
// property, negative as in a character height (-13: a 13-pixel font). Gives
// each such widget of form, form included, its font, then lets the labels
// size themselves to their texts.
void applyFontHeights(QWidget* form);
