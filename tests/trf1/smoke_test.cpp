// SPDX-License-Identifier: MIT
#include "trf1/trf1.h"

#include <gtest/gtest.h>

// Checks that the library links and that zero trunks give 0.
TEST(Trf1Smoke, Links) { EXPECT_EQ(trf1::ErlangB(0, 5), 0.0f); }
