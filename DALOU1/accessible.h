// SPDX-License-Identifier: MIT
// What screen readers are told about the window's own kinds of control: a pick list reads as
// a combo box with its own name and the selected item as its value, a link label as a link that
// can be pressed.
#pragma once

// Registers the interfaces with Qt's accessibility; once is enough, later calls do nothing.
void installAccessibleInterfaces();
