// SPDX-License-Identifier: MIT
// Placeholder: the Shrinkage page replaces this.
#include "DALOU1.h"

void TForm1::buildPage3() {}
void CalcShrinkage() {}
double ShrinkagePercent(std::int32_t, double) { return 0; }
void TForm1::btncalcshrinkageClick() { CalcShrinkage(); }
