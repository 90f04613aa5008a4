#pragma once
// The main window's menu bar: captions, access keys, hotkeys and the states
// the items have when the window is created.
#include "core/Commands.h"

class QMenuBar;

// Fills the bar with the table's actions, giving each its caption, hotkey
// and first state.
void BuildMainMenu(QMenuBar* bar, const CommandTable& commands);
