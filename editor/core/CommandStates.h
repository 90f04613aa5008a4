#pragma once
// Which toolbar buttons and menu items are enabled: one table of steps and
// what each switches. The rules are reactions, not a model computed from the
// editor: a button stays as it is until a step switches it, and a button and
// the menu item of the same command are switched apart (the menu's 粘贴,
// 全选 and 清空 are never disabled).
#include "core/Commands.h"

class Toolbar;

// What the editor and the clipboard say when a step is taken.
struct StateFacts {
    bool hasSelection = false;
    bool hasText = false;
    bool clipboardHasText = false;
};

class CommandStates {
public:
    enum class Step {
        Startup,           // the window is created
        CharTyped,         // a character was typed
        TextChanged,       // the text changed, whoever changed it
        SelectionChanged,  // the mouse was released, or the selection moved
        UndoDone,
        UndoRefused,  // 撤销 with nothing to undo
        RedoDone,
        RedoRefused,
        CutOrCopied,
        Pasted,
        AllSelected,
        Cleared,
    };

    CommandStates(Toolbar* toolbar, const CommandTable& commands) : toolbar_(toolbar), commands_(commands) {}

    void Take(Step step, const StateFacts& facts = {});

private:
    Toolbar* toolbar_;
    const CommandTable& commands_;
};
