// SPDX-License-Identifier: MIT
// Answers the modal dialogs that the window opens, the moment they appear:
// every few milliseconds it looks at the active modal widget and, while that
// is a dialog of its kind, hands it to an answer until the answer says done.
//
// No dialog stays open for ever while an answerer lives: a modal dialog of
// any kind still open kAnswerDeadline after it became the active one is
// closed (rejected, as Esc would) and the running test fails with a message
// naming it. That watch runs on a timer of its own, so it also closes a
// dialog that opened inside an answer, where the answering timer cannot fire.
// A test whose answer waits for something that never comes so ends within its
// own time, with its cleanup, instead of holding the event loop until CTest's
// limit.
#pragma once

#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>

// Far beyond what any answer waits for here, even under a sanitizer, and far
// below CTest's 300 s; both are multiplied by the time factor (waiting.h).
inline constexpr std::chrono::seconds kAnswerDeadline{20};

// How many message boxes are shown now.
int openMessageBoxes();

class ModalAnswerer : public QObject {
public:
    // The dialogs of kind (QMessageBox, QFileDialog) are answered.
    explicit ModalAnswerer(const QMetaObject& kind);

    // Runs the event loop until count dialogs of the kind have appeared and
    // no modal dialog is open any more; false if that does not come in time
    // (waiting.h). The window's dialogs open without a loop of their own, so
    // a click that opens one returns while it is still open.
    bool waitForAnswers(int count) const;

protected:
    // A dialog of the kind has just appeared.
    virtual void noticed(QDialog& dialog) = 0;
    // Returns true once the dialog has been answered; called again on every
    // poll until then.
    virtual bool answer(QDialog& dialog) = 0;

private:
    void poll();
    void watch();

    const QMetaObject& kind_;
    QTimer timer_;
    QPointer<QDialog> current_;
    int appeared_ = 0;
    bool answered_ = false;
    bool answering_ = false;
    QTimer watchdog_;
    QPointer<QDialog> watched_;
    QDeadlineTimer deadline_;
};

struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    bool modal = false;
};

// The message boxes: what each showed, and an answer for all of them.
class DialogAnswerer : public ModalAnswerer {
public:
    using Answer = std::function<bool(QMessageBox&)>;

    explicit DialogAnswerer(Answer answer);

    const QList<SeenDialog>& seen() const { return seen_; }

    static Answer pressKey(Qt::Key key);
    static Answer clickButton(const QString& text);
    static Answer closeBox();

protected:
    void noticed(QDialog& dialog) override;
    bool answer(QDialog& dialog) override;

private:
    Answer answer_;
    QList<SeenDialog> seen_;
};

// The file dialogs.
class FileDialogAnswerer : public ModalAnswerer {
public:
    using Answer = std::function<bool(QFileDialog&)>;

    explicit FileDialogAnswerer(Answer answer);

    bool seen() const { return seen_; }

protected:
    void noticed(QDialog&) override { seen_ = true; }
    bool answer(QDialog& dialog) override;

private:
    Answer answer_;
    bool seen_ = false;
};
