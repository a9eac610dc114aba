// SPDX-License-Identifier: MIT
#include "support/dialoganswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "support/waiting.h"

// Polls for the application's active modal dialog and gets it answered or, failing that, closed.
// For a dialog new to it, poll calls noticed before answer, so a subclass records a box before its
// answer can close it. The subclasses pass their Qt dialog class as the kind and rely on poll's
// check of it when they downcast.
int openMessageBoxes() {
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        open += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
    return open;
}

ModalAnswerer::ModalAnswerer(const QMetaObject& kind) : kind_(kind) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start(5);
    connect(&watchdog_, &QTimer::timeout, this, &ModalAnswerer::watch);
    watchdog_.start(100);
}

void ModalAnswerer::poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Classes derived from the kind pass too. This check is what makes the unchecked downcasts in
    // noticed and answer valid.
    if (!dialog || !dialog->isVisible() || !dialog->metaObject()->inherits(&kind_)) return;
    // current_ is a QPointer and turns null when its dialog is destroyed, so a later dialog at the
    // same address still counts as new.
    if (dialog != current_) {
        current_ = dialog;
        ++appeared_;
        answered_ = false;
        noticed(*dialog);
    }
    // An answer that waits runs the loop, where this timer fires again: the
    // dialog has its answer in hand already.
    if (answered_ || answering_) return;
    answering_ = true;
    // The answer may destroy the dialog, so its result is kept only while the dialog still exists.
    const QPointer<QDialog> answered(dialog);
    const bool done = answer(*dialog);
    answering_ = false;
    if (answered) answered_ = done;
}

bool ModalAnswerer::waitForAnswers(int count) const {
    // appeared_ counts from construction, not from this call: to wait for a second dialog after
    // one was answered, count is 2.
    return waitUntil([&] { return appeared_ >= count && !QApplication::activeModalWidget(); });
}

void ModalAnswerer::watch() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    if (dialog != watched_) {
        watched_ = dialog;
        // The time starts anew when the watch finds a different dialog active, so an outer dialog
        // found again after an inner one gets the full time once more.
        deadline_ = QDeadlineTimer(scaled(kAnswerDeadline));
    }
    if (!deadline_.hasExpired()) return;
    const QString message =
        QStringLiteral(
            "the dialog \"%1\" (%2) was still open after %3 s; "
            "closed it")
            .arg(dialog->windowTitle(), QLatin1String(dialog->metaObject()->className()))
            .arg(std::chrono::duration_cast<std::chrono::seconds>(scaled(kAnswerDeadline)).count());
    // qFail records the failure and returns, so the dialog is still rejected below.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    dialog->reject();
}

DialogAnswerer::DialogAnswerer(Answer answer)
    : ModalAnswerer(QMessageBox::staticMetaObject), answer_(std::move(answer)) {}

void DialogAnswerer::noticed(QDialog& dialog) {
    auto& box = static_cast<QMessageBox&>(dialog);
    SeenDialog seen{box.windowTitle(), box.text(), box.icon(), {}, {}, {}, box.isModal()};
    for (QAbstractButton* button : box.buttons()) seen.buttons << button->text();
    if (QPushButton* button = box.defaultButton()) seen.defaultButton = button->text();
    if (QAbstractButton* button = box.escapeButton()) seen.escapeButton = button->text();
    seen_ << seen;
}

bool DialogAnswerer::answer(QDialog& dialog) { return answer_(static_cast<QMessageBox&>(dialog)); }

DialogAnswerer::Answer DialogAnswerer::pressKey(Qt::Key key) {
    return [key](QMessageBox& box) {
        QTest::keyClick(&box, key);
        return true;
    };
}

DialogAnswerer::Answer DialogAnswerer::clickButton(const QString& text) {
    return [text](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            // The match is exact, any '&' included. Without one the answer is false and poll tries
            // again.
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
        box.close();
        return true;
    };
}

FileDialogAnswerer::FileDialogAnswerer(Answer answer)
    : ModalAnswerer(QFileDialog::staticMetaObject), answer_(std::move(answer)) {}

bool FileDialogAnswerer::answer(QDialog& dialog) {
    return answer_(static_cast<QFileDialog&>(dialog));
}
