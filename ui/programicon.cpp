// SPDX-License-Identifier: MIT
#include "programicon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QWidget>

namespace {

// SPIRALA_APP_ID names the desktop's files; the resource keeps that name.
const QString kIconPath = QStringLiteral(":/icons/" SPIRALA_APP_ID ".svg");

// Lives as long as the window, or until the icon is set.
class FirstFrameIcon : public QObject {
public:
    explicit FirstFrameIcon(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The window's first Paint comes before its children's; once the
            // event loop is back, the whole frame has been painted and flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QApplication::setWindowIcon(QIcon(kIconPath));
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void setProgramIconAfterFirstFrame(QWidget* window) { new FirstFrameIcon(window); }
