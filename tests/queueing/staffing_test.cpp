// SPDX-License-Identifier: MIT
// The least staff meeting goals.
#include "queueing/queueing.h"

#include <gtest/gtest.h>
