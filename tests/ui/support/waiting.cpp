// SPDX-License-Identifier: MIT
#include "support/waiting.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// Runs a local event loop that a timer quits on success or timeout; the last look at the condition
// alone decides the result.
bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired()) loop.quit();
    });
    check.start(2);
    if (!condition()) loop.exec();
    return condition();
}
