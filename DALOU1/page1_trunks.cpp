// SPDX-License-Identifier: MIT
// Placeholder: the Trunks page replaces this.
#include "DALOU1.h"

void TForm1::buildPage1() {}
void UpdateTrunkMode() {}
void TForm1::rbTrkOfferedClick() { UpdateTrunkMode(); }
void TForm1::rbTrkHoldClick() { UpdateTrunkMode(); }
void TForm1::rbtrkblockageClick() { UpdateTrunkMode(); }
void TForm1::rbTrkNumTrunksClick() { UpdateTrunkMode(); }
void TForm1::btntrkCalcClick() {}
