// SPDX-License-Identifier: MIT
// Placeholder: the Agents page replaces this.
#include "DALOU1.h"

void TForm1::buildPage2() {}
void UpdateAgentMode() {}
void TForm1::cbagtcalclistChange() { UpdateAgentMode(); }
void TForm1::agtbuttoncalcClick() {}
