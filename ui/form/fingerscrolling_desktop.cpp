// SPDX-License-Identifier: MIT
#include "form/fingerscrolling.h"

void scrollByFinger(QWidget*) {}
