// SPDX-License-Identifier: MIT
// What the form's controls need beyond what unit1.ui can say of them: their
// fonts' pixel heights, and Enter on a button. The window calls both once
// its controls are built.
#pragma once

class QWidget;

// The form's controls name their own font's pixel height in a fontHeight
// property, negative as in a character height (-13: a 13-pixel font). Gives
// each such widget of form, form included, its font, then lets the labels
// size themselves to their texts.
void applyFontHeights(QWidget* form);

// A focused button of the window is pressed by Enter and keypad Enter as well
// as by Space; Enter elsewhere presses nothing, as no button is the window's
// default. A held key presses it once.
void letEnterPressButtons(QWidget* window);
