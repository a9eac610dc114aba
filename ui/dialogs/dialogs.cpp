// SPDX-License-Identifier: MIT
#include "dialogs/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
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
        // The box deletes itself in this event once it is closed.
        if (event->type() == QEvent::DeferredDelete) return QMessageBox::event(event);
        const bool handled = QMessageBox::event(event);
        if (framedNow(this, event, framed_)) centreOnScreen(this);
        return handled;
    }

private:
    bool framed_ = false;
};

ScreenCentredMessageBox* okBox(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
    auto* box = new ScreenCentredMessageBox(owner, applicationTitle(), text, icon);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

void showOk(QWidget* owner, const QString& text, QMessageBox::Icon icon,
            std::function<void()> dismissed) {
    openModal(owner, okBox(owner, text, icon), [dismissed = std::move(dismissed)](int) {
        if (dismissed) dismissed();
    });
}

}  // namespace

void openModal(QWidget* owner, QDialog* dialog, std::function<void(int result)> answered) {
    // Modal to the whole program, as a dialog run by exec() is; open() would
    // make it modal to its owner window alone.
    dialog->setWindowModality(Qt::ApplicationModal);
    const QPointer<QWidget> window(owner);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, window, answered = std::move(answered)](int result) {
                         dialog->deleteLater();
                         if (window && window->isVisible()) window->activateWindow();
                         if (answered) answered(result);
                     });
    dialog->show();
}

QString applicationTitle() {
    // Where the system has no file for the program (a page), the name it
    // was started by.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty()) name = QCoreApplication::applicationName();
    const QString stem = name.section(QLatin1Char('.'), 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

void showInformation(QWidget* owner, const QString& text, std::function<void()> dismissed) {
    showOk(owner, text, QMessageBox::NoIcon, std::move(dismissed));
}

void confirm(QWidget* owner, const QString& text, std::function<void(bool yes)> answered) {
    auto* box = new ScreenCentredMessageBox(owner, QStringLiteral("Confirm"), text,
                                            QMessageBox::Question);
    QPushButton* yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    openModal(owner, box, [box, yes, answered = std::move(answered)](int) {
        answered(box->clickedButton() == yes);
    });
}

void showErrorReport(QWidget* owner, const QString& text, std::function<void()> dismissed) {
    const bool needsStop = !text.isEmpty() && text.back() > QLatin1Char('.');
    showOk(owner, needsStop ? text + QLatin1Char('.') : text, QMessageBox::Critical,
           std::move(dismissed));
}
