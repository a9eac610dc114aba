// SPDX-License-Identifier: MIT
// The display on Linux.
#include <QByteArray>
#include <QtGlobal>

#include "startup/platform.h"

void preparePlatformDisplay() {
    // A value the user set, "0" too, is theirs to keep.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}
