// SPDX-License-Identifier: MIT
#include "dialogs/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include "dialogs/placement.h"

namespace {

// A message box placed in the middle of the screen rather than over its owner.
class ScreenCentredMessageBox : public QMessageBox {
public:
    ScreenCentredMessageBox(QWidget* owner, const QString& caption, const QString& text, Icon icon)
        : QMessageBox(icon, caption, text, NoButton, owner) {
        setTextFormat(Qt::PlainText);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // settles the size to the text
        if (event->spontaneous()) return;
        // Until the window manager frames the box, assume the owner's frame.
        centreOnScreen(this, parentWidget() ? reportedFrame(parentWidget()->window()) : QMargins());
    }

    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (framedNow(this, event, framed_)) centreOnScreen(this);
        return handled;
    }

private:
    bool framed_ = false;
};

void showOk(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
    ScreenCentredMessageBox box(owner, applicationTitle(), text, icon);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    runModal(owner, box);
}

}  // namespace

int runModal(QWidget* owner, QDialog& dialog) {
    const int result = dialog.exec();
    if (owner && owner->isVisible()) owner->activateWindow();
    return result;
}

QString applicationTitle() {
    // Where the system has no file for the program (a page), the name it
    // was started by.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty()) name = QCoreApplication::applicationName();
    const QString stem = name.section(QLatin1Char('.'), 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

void showInformation(QWidget* owner, const QString& text) {
    showOk(owner, text, QMessageBox::NoIcon);
}

bool confirm(QWidget* owner, const QString& text) {
    ScreenCentredMessageBox box(owner, QStringLiteral("Confirm"), text, QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    runModal(owner, box);
    return box.clickedButton() == yes;
}

void showErrorReport(QWidget* owner, const QString& text) {
    const bool needsStop = !text.isEmpty() && text.back() > QLatin1Char('.');
    showOk(owner, needsStop ? text + QLatin1Char('.') : text, QMessageBox::Critical);
}
