/*
 * Builds one QAction per table row, each disabled until Refresh, and keeps it with its handler and
 * conditions in a hash keyed by command id. Bind and BindChecked fill those in later. Refresh
 * turns them into enabled states and check marks, and triggering an action calls its handler and
 * then Refresh.
 */
#include "CommandSet.h"

#include "CommandTable.h"
#include "IconLoader.h"

#include <QAction>
#include <QWidget>

namespace norvane {

CommandSet::CommandSet(QWidget *owner, Condition documentActive)
    : QObject(owner)
    , documentActive_(std::move(documentActive))
{
    for (const CommandRow &row : CommandTable()) {
        auto *action = new QAction(QString::fromUtf8(row.text), owner);
        action->setStatusTip(QString::fromUtf8(row.prompt));
        // An empty string in the row means none, so only the first character is tested.
        if (*row.tip != '\0')
            action->setToolTip(QString::fromUtf8(row.tip));
        if (*row.keys != '\0') {
            action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(row.keys),
                                                              QKeySequence::PortableText));
        }
        if (*row.icon != '\0')
            action->setIcon(LoadIcon(QString::fromUtf8(row.icon)));
        action->setCheckable(row.checkable);
        action->setEnabled(false);
        owner->addAction(action);
        const CommandId id = row.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // value returns a copy, so the running handler is not destroyed if it rebinds its own
            // command.
            const Command command = commands_.value(id);
            if (command.handler)
                command.handler();
            // The handler may have closed the window that owns this set.
            Refresh();
        });
        commands_.insert(id, Command{action, {}, {}, {}, row.scope == CommandScope::Document});
    }
}

QAction *CommandSet::Action(CommandId id) const
{
    return commands_.value(id).action;
}

void CommandSet::Bind(CommandId id, Handler handler, Condition enabled)
{
    auto it = commands_.find(id);
    Q_ASSERT(it != commands_.end());
    it->handler = std::move(handler);
    it->enabled = std::move(enabled);
}

void CommandSet::BindChecked(CommandId id, Condition checked)
{
    auto it = commands_.find(id);
    Q_ASSERT(it != commands_.end());
    it->checked = std::move(checked);
}

void CommandSet::Refresh()
{
    const bool documentActive = documentActive_ && documentActive_();
    for (const Command &command : std::as_const(commands_)) {
        // For example, a Document-scoped Save that has a handler stays disabled whenever the
        // documentActive condition is false, whatever its own condition says.
        const bool enabled = command.handler && (!command.needsDocument || documentActive)
                             && (!command.enabled || command.enabled());
        command.action->setEnabled(enabled);
        if (command.checked)
            command.action->setChecked(command.checked());
    }
}

} // namespace norvane
