#pragma once
// Every command of the editor, and the table that owns one action for each.
// A menu item, its hotkey and the toolbar button of the same command run
// the very same handler.
#include <QObject>

#include <array>
#include <functional>

class QAction;

enum class Command {
    NewDocument,
    OpenDocument,
    CloseProgram,
    SaveDocument,
    SaveDocumentAs,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    Clear,
    RunScript,
    OpenScriptGuide,
    OpenProgramHelp,
    SkinQQ,
    SkinBlue,
    SkinElegant,
    CheckForUpdate,
    Count
};

// Handlers are attached as the features land; a command without one does
// nothing when chosen.
class CommandTable {
public:
    // The actions are children of owner; triggering one runs its command.
    explicit CommandTable(QObject* owner);
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    void Attach(Command command, std::function<void()> handler);
    // Runs the handler whatever state the action is in: the toolbar button
    // of a command is switched apart from its menu item.
    void Run(Command command) const;
    // The command's action: the menu item, with its caption, hotkey and state.
    QAction* Action(Command command) const { return actions_[Index(command)]; }

private:
    static std::size_t Index(Command c) { return static_cast<std::size_t>(c); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Command::Count);
    std::array<std::function<void()>, kCount> handlers_;
    std::array<QAction*, kCount> actions_{};
};
