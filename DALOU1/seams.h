// SPDX-License-Identifier: MIT
// The window's effects outside itself, replaceable by tests: the default beep and opening
// a URL with the desktop's handler; and the folder of the running program, where the installed
// documents are looked for.
#pragma once

#include <QUrl>
#include <functional>

namespace seams {

void beep();
// Returns false when the target could not be opened.
bool openUrl(const QUrl &url);
// The folder that holds the program file (QCoreApplication::applicationDirPath()).
QString programFolder();

// Replace the effect; an empty function restores the real one.
void setBeep(std::function<void()> fn);
void setOpenUrl(std::function<bool(const QUrl &)> fn);
void setProgramFolder(std::function<QString()> fn);

} // namespace seams
