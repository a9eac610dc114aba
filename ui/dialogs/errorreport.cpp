// SPDX-License-Identifier: MIT
#include "dialogs/errorreport.h"

#include <QMetaObject>
#include <QWidget>

#include "dialogs/dialogs.h"

void ErrorReport::show(const QString& text) {
    if (pending_) return;
    // Set before queuing, so errors raised before the box opens are dropped too.
    pending_ = true;
    // Qt discards the queued call if owner_ is destroyed first.
    QMetaObject::invokeMethod(
        owner_,
        [this, text] { showErrorReport(owner_, text, [this] { pending_ = false; }); },
        Qt::QueuedConnection);
}
