// SPDX-License-Identifier: MIT
// Placeholder: the defaults and the activation refresh replace this.
#include "DALOU1.h"

void TForm1::FormCreate() {}

void TForm1::FormActivate() {
    UpdateTrunkMode();
    UpdateAgentMode();
    emit formActivated();
}
