/*
 * Turns each named step of the editor into enable and disable switches on toolbar buttons and menu
 * items, read from one fixed table. Take walks the whole table and keeps the rows for its step.
 * For each, Outcome gives the new state from the facts the caller passed, and Take applies it
 * either to the first toolbar button that runs the command or to the command's action in the
 * CommandTable. Nothing is remembered between calls: the buttons and actions hold their own state.
 */
#include "core/CommandStates.h"

#include "core/Toolbar.h"

#include <QAction>

#include <array>
#include <optional>

namespace {

using Step = CommandStates::Step;

// Where a row applies: a toolbar button, found by its command, or the command's action in the
// menu.
enum class Where { Button, MenuItem };
// On and Off always; the If* ones follow a fact, and the OnIf* ones only
// enable, leaving the state alone when the fact is false.
enum class Effect { On, Off, IfSelection, IfText, OnIfText, IfClipboard };

// One table row: on this step, set the enabled state of this command at this place as the effect
// says.
struct Switch {
    Step step;
    Where where;
    Command command;
    Effect effect;
};

// A command named only under Button leaves its menu item untouched, and the other way round. For
// example, Cleared switches the Clear button from hasText, but no row names the Clear menu item.
// Rows of one step are applied in table order. The array size must match the row count.
constexpr std::array<Switch, 24> kSwitches{{
    {Step::Startup, Where::Button, Command::Paste, Effect::IfClipboard},
    {Step::Startup, Where::Button, Command::Clear, Effect::IfText},
    {Step::CharTyped, Where::Button, Command::Undo, Effect::On},
    {Step::CharTyped, Where::MenuItem, Command::Undo, Effect::On},
    {Step::CharTyped, Where::Button, Command::Clear, Effect::OnIfText},
    {Step::TextChanged, Where::Button, Command::Clear, Effect::OnIfText},
    {Step::SelectionChanged, Where::Button, Command::Cut, Effect::IfSelection},
    {Step::SelectionChanged, Where::Button, Command::Copy, Effect::IfSelection},
    {Step::SelectionChanged, Where::MenuItem, Command::Cut, Effect::IfSelection},
    {Step::SelectionChanged, Where::MenuItem, Command::Copy, Effect::IfSelection},
    // Undoing makes redo possible, and the other way round.
    {Step::UndoDone, Where::Button, Command::Redo, Effect::On},
    {Step::UndoDone, Where::MenuItem, Command::Redo, Effect::On},
    {Step::UndoRefused, Where::Button, Command::Undo, Effect::Off},
    {Step::RedoDone, Where::Button, Command::Undo, Effect::On},
    {Step::RedoRefused, Where::Button, Command::Redo, Effect::Off},
    {Step::CutOrCopied, Where::Button, Command::Cut, Effect::Off},
    {Step::CutOrCopied, Where::Button, Command::Copy, Effect::Off},
    {Step::CutOrCopied, Where::Button, Command::Paste, Effect::On},
    {Step::Pasted, Where::Button, Command::Undo, Effect::On},
    {Step::AllSelected, Where::Button, Command::Cut, Effect::On},
    {Step::AllSelected, Where::Button, Command::Copy, Effect::On},
    {Step::AllSelected, Where::MenuItem, Command::Cut, Effect::On},
    {Step::AllSelected, Where::MenuItem, Command::Copy, Effect::On},
    {Step::Cleared, Where::Button, Command::Clear, Effect::IfText},
}};

// The new state, or none when the effect leaves it alone.
std::optional<bool> Outcome(Effect effect, const StateFacts& facts)
{
    // Example: with hasText false, OnIfText gives none, so Take skips the row and a Clear button
    // that was enabled before stays enabled; IfText would disable it.
    switch (effect) {
    case Effect::On: return true;
    case Effect::Off: return false;
    case Effect::IfSelection: return facts.hasSelection;
    case Effect::IfText: return facts.hasText;
    case Effect::OnIfText: return facts.hasText ? std::optional<bool>(true) : std::nullopt;
    case Effect::IfClipboard: return facts.clipboardHasText;
    }
    // Only reached for a value outside the enum; none makes Take skip the row.
    return std::nullopt;
}

// The button of a command: the first one in the toolbar that runs it.
int ButtonOf(const Toolbar& toolbar, Command command)
{
    // Scans every place, separators included; ButtonCommand gives none for a separator, which
    // never equals a command.
    for (int i = 0; i < toolbar.ButtonCount(); ++i)
        if (toolbar.ButtonCommand(i) == command) return i;
    // No button runs the command; SetButtonEnabled ignores -1 because Button returns null for it.
    return -1;
}

}  // namespace

// The facts default to all false, so a step whose rows are only On or Off can be taken without
// them.
void CommandStates::Take(Step step, const StateFacts& facts)
{
    for (const Switch& s : kSwitches) {
        if (s.step != step) continue;
        const std::optional<bool> enabled = Outcome(s.effect, facts);
        // A row whose effect leaves the state alone changes neither the button nor the action.
        if (!enabled) continue;
        if (s.where == Where::Button)
            toolbar_->SetButtonEnabled(ButtonOf(*toolbar_, s.command), *enabled);
        else
            commands_.Action(s.command)->setEnabled(*enabled);
    }
}
