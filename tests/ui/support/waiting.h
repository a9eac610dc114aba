// SPDX-License-Identifier: MIT
// How the tests wait: every deadline of theirs scaled by the one time
// factor, and a wait for a condition that keeps the event loop running.
#pragma once

#include <chrono>
#include <functional>

// A deadline of the tests' own, multiplied by the time factor that CTest
// gives the tests in SPIRALA_TEST_TIME_FACTOR (1 where it is not set): the
// same wait is longer under an emulator.
int scaledMilliseconds(int milliseconds);
std::chrono::milliseconds scaled(std::chrono::milliseconds deadline);

// Runs the event loop until the condition holds or the time (scaled) is up;
// true if it holds. The condition is looked at every 2 ms from inside the
// loop, which never sleeps in between: the frames of Timer2 (one a display
// frame), the dialogs and the posted repaints go on at their own pace while
// a test waits, and the test sees the condition within 2 ms of its coming
// true.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
