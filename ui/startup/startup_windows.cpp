// SPDX-License-Identifier: MIT
// The display on Windows: Qt's defaults serve it.
#include "startup/platform.h"

void preparePlatformDisplay() {}
