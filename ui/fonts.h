// SPDX-License-Identifier: MIT
#pragma once

// The form's texts name "MS Sans Serif". Maps that family to metric-compatible
// faces (Liberation Sans, then DejaVu Sans). Must run before any widget exists.
void installFontSubstitutes();
