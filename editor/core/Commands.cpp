/*
 * Owns one action per command, made as children of the owner, and the handler each one runs.
 * Triggering an action calls Run, which calls the attached handler if there is one.
 */
#include "core/Commands.h"

#include <QAction>

CommandTable::CommandTable(QObject* owner)
{
    for (std::size_t i = 0; i < kCount; ++i) {
        auto* action = new QAction(owner);
        const auto command = static_cast<Command>(i);
        QObject::connect(action, &QAction::triggered, action, [this, command] { Run(command); });
        actions_[i] = action;
    }
}

void CommandTable::Attach(Command command, std::function<void()> handler)
{
    // Attaching again replaces the earlier handler.
    handlers_[Index(command)] = std::move(handler);
}

void CommandTable::Run(Command command) const
{
    if (const auto& handler = handlers_[Index(command)]) handler();
}
