// SPDX-License-Identifier: MIT
// What a screen reader is told beyond the controls' own texts: that the form
// is the program's frame and that the controls stand on it.
//
// The controls sit in a scroll area, on its viewport, on the client area
// (scrolledclientarea.h): three levels with nothing to say. In the accessible
// tree the form's children are the controls on the client area themselves,
// which unit1.ui marks with a formControls property, and their parent is the
// form; the scroll area and its scroll bars are left out, as it scrolls to
// whatever control takes the focus. The drawing surface is an image (a
// graphic) named "Kreslicí plocha"; what it shows is its description
// (drawingdescription.h).
#pragma once

// Screen readers see a TForm1 as a window rather than as a plain area, with
// its controls straight below it. Runs before the form is built
// (prepareApplication does).
void installFormAccessibility();
