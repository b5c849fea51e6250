// SPDX-License-Identifier: MIT
// Start-up work done on a second thread while the main thread makes the application object and
// the window, which spends much of its time waiting for the display: the window's pictures are
// decoded, the desktop's font configuration is read and Qt's font database filled, and the image
// plugins are loaded. The window waits for the fonts only where it first measures a text, and
// for a picture only where it shows it.
#pragma once

#include <QImage>
#include <QString>

namespace preload {

// Starts decoding the pictures and loading the font configuration; call once, first thing in
// main, before the application object exists.
void start();

// Once the application object exists: the thread goes on to fill Qt's font database and then
// loads the image plugins.
void applicationReady();

// Returns once Qt's font database is filled, at once when start() was never called. Call on the
// GUI thread before the first use of a font.
void awaitFonts();

// Waits for the thread to end. Call before the application object is destroyed: the thread's
// last step uses it.
void finish();

// A picture of the compiled-in resources decoded by start(), waiting for it when it is not
// decoded yet; a null image when it is not one of them (the caller reads it itself).
QImage picture(const QString &resource);

} // namespace preload
