// SPDX-License-Identifier: MIT
#include "support/waiting.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>

namespace {

// Stretches waits by an environment factor, where an unset, unparsable, zero or negative value
// counts as 1, and checks a condition from a timer in a local event loop.
int timeFactor() {
    bool valid = false;
    const int factor = qEnvironmentVariableIntValue("SPIRALA_TEST_TIME_FACTOR", &valid);
    return valid && factor > 0 ? factor : 1;
}

}  // namespace

int scaledMilliseconds(int milliseconds) { return milliseconds * timeFactor(); }

std::chrono::milliseconds scaled(std::chrono::milliseconds deadline) {
    return deadline * timeFactor();
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(scaledMilliseconds(milliseconds));
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired()) loop.quit();
    });
    check.start(2);
    // A condition that holds already skips the loop. The final check decides, so one that comes
    // true right at the deadline still counts.
    if (!condition()) loop.exec();
    return condition();
}
