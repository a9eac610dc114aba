// SPDX-License-Identifier: MIT
// Answers the modal message boxes that the window opens, the moment they
// appear: it looks for the active modal widget every few milliseconds, notes
// what the box shows, and hands it to an answer until that answer says done.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    bool modal = false;
};

class DialogAnswerer : public QObject {
public:
    // Returns true once the box has been answered; called again on every poll
    // until then.
    using Answer = std::function<bool(QMessageBox&)>;

    explicit DialogAnswerer(Answer answer);

    const QList<SeenDialog>& seen() const { return seen_; }

    static Answer pressKey(Qt::Key key);
    static Answer clickButton(const QString& text);
    static Answer closeBox();

private:
    void poll();

    Answer answer_;
    QTimer timer_;
    QPointer<QMessageBox> current_;
    bool answered_ = false;
    QList<SeenDialog> seen_;
};
