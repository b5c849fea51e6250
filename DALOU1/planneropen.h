// SPDX-License-Identifier: MIT
// The ways into the Day Planner, a window of its own (planwin's PlannerWindow): the program's
// --planner start, and from the main window F2 and the header's context menu. The planner is
// made only when asked for, so the main window starts as it did.
#pragma once

#include <QStringList>

class PlannerWindow;
class TForm1;

// Makes a Day Planner window in the desktop's own font, shows it and opens each forecast file
// in turn, so that the last one is shown. The caller owns the window.
PlannerWindow *startPlanner(const QStringList &files);

// Gives the main window its ways into the planner: F2 (`plannerShortcut`) and, on the header
// above the notebook, a context menu (`plannerMenu`) with "Day Planner…" (`plannerAction`).
// Both open one planner window, or bring the open one to the front. Closing the main window
// closes the planner first and still ends the program; when the planner declines to close (it
// asks to save edits and the user cancels), the main window stays open too.
void addPlannerOpeners(TForm1 &form);
