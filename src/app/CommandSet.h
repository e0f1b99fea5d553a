#pragma once

#include "CommandId.h"

#include <QHash>
#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace norvane {

// One action for every command of the table, shared by menus, toolbar and context menus.
// A command is enabled exactly when it has a handler, its scope applies and its own condition
// (if any) holds, so a command whose feature is missing simply stays disabled.
class CommandSet : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using Condition = std::function<bool()>;

    // The actions are added to owner so that their keys work whatever its menu bar shows.
    CommandSet(QWidget *owner, Condition documentActive);

    QAction *Action(CommandId id) const;
    // The handler runs on trigger; states are refreshed after it. Binding takes effect at the
    // next Refresh.
    void Bind(CommandId id, Handler handler, Condition enabled = {});
    void BindChecked(CommandId id, Condition checked);
    bool IsBound(CommandId id) const { return commands_.value(id).handler != nullptr; }

    // Recomputes every enabled state and check mark.
    void Refresh();

private:
    struct Command
    {
        QAction *action = nullptr;
        Handler handler;
        Condition enabled;
        Condition checked;
        bool needsDocument = false;
    };

    QHash<CommandId, Command> commands_;
    Condition documentActive_;
};

} // namespace norvane
