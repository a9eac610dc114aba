#include "display.h"

#include <QByteArray>
#include <QtGlobal>

void prepareDisplay() { qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1")); }
