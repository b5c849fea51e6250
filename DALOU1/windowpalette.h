// SPDX-License-Identifier: MIT
// The window's own colours: the light palette its layout was drawn in, whatever palette or
// style the desktop gives the application.
#pragma once

#include <QPalette>

// Every colour role of every group set, so that nothing of the application's palette shows
// through: dark text on white fields and on grey faces.
QPalette windowPalette();
