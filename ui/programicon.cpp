// SPDX-License-Identifier: MIT
#include "programicon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QWidget>
#include <utility>

namespace {

// SPIRALA_APP_ID names the desktop's files; the resource keeps that name.
const QString kIconPath = QStringLiteral(":/icons/" SPIRALA_APP_ID ".svg");

// Lives as long as the window, or until `then` has run.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    then_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

}  // namespace

void afterFirstFrame(QWidget* window, std::function<void()> then) {
    new FirstFrame(window, std::move(then));
}

void setProgramIconAfterFirstFrame(QWidget* window) {
    afterFirstFrame(window, [] { QApplication::setWindowIcon(QIcon(kIconPath)); });
}
