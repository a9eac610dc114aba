// SPDX-License-Identifier: MIT
// What the window tests share: the main window under test, shown and active,
// its controls by name, its spiral state and its picture, a click on OK, a
// wait for ticks, and the two messages about invalid input.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "drawingsurface.h"
#include "spiral_model.h"
#include "unit1.h"

inline const QString kAngleMessage =
    QStringLiteral("fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");
inline const QString kCoefficientMessage =
    QStringLiteral("a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.");

class WindowTestBase {
protected:
    // A new window, shown; true once it is the active window.
    bool showForm();

    template <typename T = QWidget>
    T* control(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    DrawingSurface* image() const { return control<DrawingSurface>("Image1"); }
    // The bitmap; a null image until the first drawing creates it.
    QImage picture() const;
    const spiral::SpiralState& state() const { return form_->spiralState(); }
    void clickOk() const;
    // Runs the event loop until count more ticks have come; false on timeout.
    bool waitForTicks(int count, int milliseconds = 5000) const;

    std::unique_ptr<TForm1> form_;
};
