// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// A focused button of the window is pressed by Enter and keypad Enter as well
// as by Space; Enter elsewhere presses nothing, as no button is the window's
// default. A held key presses it once.
void letEnterPressButtons(QWidget* window);
