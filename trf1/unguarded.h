// SPDX-License-Identifier: MIT
// ClampRange, ErlangB and ErlangC without a guard of their own, for use under the caller's
// FaultGuard: the fault flags must be clear on entry and are clear on return, a fault having
// ended the function with its failure value. The public functions are these under a guard.
#pragma once

namespace trf1::detail {

float clampRange(float value, float low, float high) noexcept;
float erlangB(float trunks, float traffic) noexcept;
float erlangC(float agents, float traffic) noexcept;

} // namespace trf1::detail
