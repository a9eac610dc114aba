// SPDX-License-Identifier: MIT
#include "dialoganswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

// A repeating 5 ms timer drives poll(). The event loop that a modal box runs while it is open
// keeps the timer firing, so the answer comes while the code that opened the box still waits.
DialogAnswerer::DialogAnswerer(Answer answer) : answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::poll);
    timer_.start(5);
}

void DialogAnswerer::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // As a QPointer, current_ turns null when its box is destroyed, so a later box at the same
    // address still counts as new.
    if (box != current_) {
        current_ = box;
        answered_ = false;
        SeenDialog dialog{box->windowTitle(), box->text(), box->icon(), {}, {}, {}, box->isModal()};
        for (QAbstractButton* button : box->buttons()) dialog.buttons << button->text();
        if (QPushButton* button = box->defaultButton()) dialog.defaultButton = button->text();
        if (QAbstractButton* button = box->escapeButton()) dialog.escapeButton = button->text();
        seen_ << dialog;
    }
    // After false the next poll asks again without recording the box twice; after true a box still
    // on screen is left alone.
    if (!answered_) answered_ = answer_(*box);
}

DialogAnswerer::Answer DialogAnswerer::pressKey(Qt::Key key) {
    return [key](QMessageBox& box) {
        QTest::keyClick(&box, key);
        return true;
    };
}

DialogAnswerer::Answer DialogAnswerer::clickButton(const QString& text) {
    return [text](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            // The match is exact, including any & that marks a mnemonic.
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    };
}

DialogAnswerer::Answer DialogAnswerer::closeBox() {
    return [](QMessageBox& box) {
        // QMessageBox treats a close as its escape button.
        box.close();
        return true;
    };
}
