// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Runs the event loop until the condition holds or the time is up; true if it
// holds. Unlike QTest::qWaitFor it never sleeps between checks, so a 1 ms
// timer keeps its pace while a test waits.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
