/*
 * Runs the main window of a multi-document editor: one CommandSet holds an action per command,
 * bound once to lambdas that act on the active document window. Two fixed sets of menus, one for
 * no document and one for documents, are built once and shown or hidden by ActiveWindowChanged.
 * That method also ties the Undo and Redo texts to the active document's undo stack and hands its
 * view the right-click menus. Opening, saving and the recent-file list go through the settings
 * store, and closing asks every modified document before any window closes.
 */
#include "MainFrame.h"

#include "AboutDialog.h"
#include "ChildFrame.h"
#include "ClipboardCommands.h"
#include "CommandSet.h"
#include "HelpWindow.h"
#include "IconLoader.h"
#include "InsertCommands.h"
#include "LockIndicators.h"
#include "ModeCommands.h"
#include "NorvaneApp.h"
#include "PrintCommands.h"
#include "ReportCommands.h"
#include "dialogs/OptionsDialog.h"
#include "document/NorvaneDoc.h"
#include "model/Options.h"
#include "platform/qt/DiagramFileIO.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUndoStack>

namespace norvane {

namespace {

using enum CommandId;

// Markers in the menu layouts below.
constexpr CommandId separator = CommandId{0};
// Stands for the whole block of recent-file actions, followed by a separator, when a menu is
// built.
constexpr CommandId recentFiles = CommandId{-1};

// One menu: its title with its mnemonic marker, and its items in order, separator and recentFiles
// markers included.
struct MenuLayout
{
    const char *title;
    std::initializer_list<CommandId> items;
};

// The menu bar while no document is open.
const MenuLayout emptyMenuBar[] = {
    {"&File", {New, Open, separator, PrintSetup, separator, recentFiles, Exit}},
    {"&View", {ToggleToolbar, ToggleStatusBar}},
    {"&Help", {About, Help}},
};

// The menu bar of a document window. The Window menu's list of open documents follows its
// commands.
const MenuLayout documentMenuBar[] = {
    {"&File",
     {New,
      Open,
      Close,
      Save,
      SaveAs,
      separator,
      Print,
      PrintPreview,
      PrintSetup,
      FitPage,
      separator,
      recentFiles,
      Exit}},
    {"&Edit",
     {Undo,
      Redo,
      separator,
      Cut,
      Copy,
      Paste,
      Delete,
      separator,
      SelectAll,
      separator,
      CopyDiagram}},
    {"&View",
     {ToggleToolbar,
      ToggleStatusBar,
      separator,
      ShowEntities,
      ShowAttributes,
      ShowRelationships,
      ShowCardPart,
      ShowLabels,
      ShowDJs,
      ShowGenHier,
      separator,
      EditOptions,
      separator,
      Summary,
      Check,
      JustificationText}},
    {"&Insert",
     {InsertEntity, InsertAttribute, InsertRelationship, InsertNote, InsertJustification}},
    {"&Mode", {SelectMode, ConnectMode}},
    {"&Window", {Cascade, Tile, ArrangeIcons}},
    {"&Help", {About, Help}},
};

// The tool buttons run the same handlers as the Insert menu's items, bound to both ids by
// InsertCommands.
constexpr CommandId toolBarButtons[] = {New,
                                        Open,
                                        Save,
                                        separator,
                                        Cut,
                                        Copy,
                                        Paste,
                                        Delete,
                                        separator,
                                        Print,
                                        separator,
                                        EntityTool,
                                        AttributeTool,
                                        RelationshipTool,
                                        NoteTool,
                                        JustificationTool,
                                        separator,
                                        SelectMode,
                                        ConnectMode,
                                        separator,
                                        CheckTool,
                                        SummaryTool,
                                        JustificationText};

// Links a View menu check command to the Options flag it flips, through a pointer to member, so
// one loop binds all seven.
struct DisplayToggle
{
    CommandId id;
    bool Options::*setting;
};

constexpr DisplayToggle displayToggles[] = {
    {ShowEntities, &Options::ShowEntities},
    {ShowAttributes, &Options::ShowAttributes},
    {ShowRelationships, &Options::ShowRelationships},
    {ShowCardPart, &Options::ShowCardPart},
    {ShowLabels, &Options::ShowLabels},
    {ShowDJs, &Options::ShowDJs},
    {ShowGenHier, &Options::ShowGenHier},
};

const QString fileFilter = QStringLiteral("Norvane Files (*.erd)");
const QString recentFileKey = QStringLiteral("Recent File List");

// A fresh settings object per call, under the application's organization and name; each read or
// write of the recent list opens it anew.
std::unique_ptr<QSettings> Settings()
{
    return std::make_unique<QSettings>(NorvaneApp::SettingsOrganization,
                                       NorvaneApp::SettingsApplication);
}

} // namespace

MainFrame::MainFrame()
    : area_(new QMdiArea(this))
    , commands_(new CommandSet(this, [this] { return ActiveChild() != nullptr; }))
{
    // Maximized document windows add their title to this one.
    setWindowTitle(QStringLiteral("Norvane"));
    setWindowIcon(LoadIcon(QStringLiteral("norvane")));
    area_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(area_);
    // The recent-file actions are made once, then only relabelled and hidden by
    // RefreshRecentFiles; each opens the path stored in its data, with the recent-list handling of
    // a missing file.
    for (auto &action : recentFiles_) {
        action = new QAction(this);
        connect(action, &QAction::triggered, this, [this, action] {
            OpenFile(action->data().toString(), true);
        });
    }
    // ActiveWindowChanged runs once at the end so the no-document menus show and the commands get
    // their first states.
    BindCommands();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    RefreshRecentFiles();
    connect(area_, &QMdiArea::subWindowActivated, this, &MainFrame::ActiveWindowChanged);
    ActiveWindowChanged();
    resize(1024, 720);
}

MainFrame::~MainFrame()
{
    // The document windows close as children after this part of the frame is gone; their
    // activation signals must not reach it.
    area_->disconnect(this);
    toolBar_->disconnect(this);
    // The undo-stack connections also target this frame; cutting them keeps a stack's signals from
    // calling RefreshCommands on a frame being destroyed.
    for (const QMetaObject::Connection &connection : std::as_const(historyConnections_))
        disconnect(connection);
}

QAction *MainFrame::Action(CommandId id) const
{
    return commands_->Action(id);
}

void MainFrame::RefreshCommands()
{
    commands_->Refresh();
    // Undo and Redo say what they would do ("Undo Delete").
    const QUndoStack *history = ActiveChild() ? &ActiveChild()->Session().History() : nullptr;
    const auto name = [](const QString &verb, const QString &step) {
        // An empty step leaves the bare verb: with no document or nothing to undo the item reads
        // just "Undo", otherwise e.g. "Undo Delete".
        return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
    };
    Action(Undo)->setText(name(QStringLiteral("&Undo"), history ? history->undoText() : QString()));
    Action(Redo)->setText(name(QStringLiteral("&Redo"), history ? history->redoText() : QString()));
}

void MainFrame::BindCommands()
{
    CommandSet &c = *commands_;
    c.Bind(New, [this] { NewDocument(); });
    c.Bind(Open, [this] { ChooseAndOpen(); });
    c.Bind(Close, [this] { CloseActive(); });
    // Only a successful save moves the file to the top of the recent list.
    c.Bind(Save, [this] {
        if (ChildFrame *child = ActiveChild(); child && child->Save())
            AddRecentFile(child->Path());
    });
    c.Bind(SaveAs, [this] {
        if (ChildFrame *child = ActiveChild())
            child->SaveAs();
    });
    // FitPage flips a global option; its check mark reads the same option back.
    c.Bind(FitPage, [] { AppOptions().FitPage = !AppOptions().FitPage; });
    c.BindChecked(FitPage, [] { return AppOptions().FitPage; });
    c.Bind(Exit, [this] { close(); });

    c.Bind(
        Undo,
        [this] { ActiveChild()->Session().Undo(); },
        [this] { return ActiveChild()->Session().History().canUndo(); });
    c.Bind(
        Redo,
        [this] { ActiveChild()->Session().Redo(); },
        [this] { return ActiveChild()->Session().History().canRedo(); });
    c.Bind(Delete, [this] { ActiveView()->DeleteSelection(); });
    c.Bind(SelectAll, [this] {
        if (NorvaneView *view = ActiveView())
            view->SelectAll();
    });
    // Each arrow nudge moves by one unit along one axis; Down adds 1 to y and Up subtracts 1.
    const struct
    {
        CommandId id;
        int32_t dx, dy;
    } nudges[] = {{NudgeDown, 0, 1}, {NudgeLeft, -1, 0}, {NudgeUp, 0, -1}, {NudgeRight, 1, 0}};
    for (const auto &nudge : nudges)
        c.Bind(nudge.id, [this, nudge] { ActiveView()->Nudge(nudge.dx, nudge.dy); });

    // The right-click menus act on what the last right click on the active canvas chose.
    const auto chosen = [this](ContextTarget::Menu menu) {
        // Item commands apply only when the last right click chose an item, the end-mark commands
        // only when it chose an end.
        return [this, menu] { return ActiveView()->ContextMenuChosen() == menu; };
    };
    c.Bind(
        BringToFront,
        [this] { ActiveView()->BringContextToFront(); },
        chosen(ContextTarget::Menu::Item));
    c.Bind(
        SendToBack,
        [this] { ActiveView()->SendContextToBack(); },
        chosen(ContextTarget::Menu::Item));
    // Each preset sets both marks of the chosen end at once; ClearCardPart sets both to None.
    const struct
    {
        CommandId id;
        Cardinality cardinality;
        Participation participation;
    } presets[] = {{OneMandatory, Cardinality::One, Participation::Mandatory},
                   {OneOptional, Cardinality::One, Participation::Optional},
                   {ManyMandatory, Cardinality::Many, Participation::Mandatory},
                   {ManyOptional, Cardinality::Many, Participation::Optional},
                   {ClearCardPart, Cardinality::None, Participation::None}};
    for (const auto &preset : presets) {
        c.Bind(
            preset.id,
            [this, preset] {
                ActiveView()->SetContextEndMarks(preset.cardinality, preset.participation);
            },
            chosen(ContextTarget::Menu::End));
    }
    c.Bind(
        AutoPosition,
        [this] { ActiveView()->ToggleContextAutoPosition(); },
        chosen(ContextTarget::Menu::End));
    // The check test allows for there being no active view.
    c.BindChecked(AutoPosition, [this] {
        const NorvaneView *view = ActiveView();
        return view && view->ContextEndIsAutomatic();
    });

    // The toolbar toggles by isVisible, but its check reads isHidden, which gives the right mark
    // even before the frame itself is shown.
    c.Bind(ToggleToolbar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); });
    c.BindChecked(ToggleToolbar, [this] { return !toolBar_->isHidden(); });
    c.Bind(ToggleStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    c.BindChecked(ToggleStatusBar, [this] { return !statusBar()->isHidden(); });
    for (const DisplayToggle &toggle : displayToggles) {
        // Each toggle flips its Options flag through ToggleSetting, which also repaints the active
        // view; the check reads the flag straight from the options.
        const auto setting = toggle.setting;
        c.Bind(toggle.id, [this, setting] { ToggleSetting(setting); });
        c.BindChecked(toggle.id, [setting] { return AppOptions().*setting; });
    }
    c.Bind(EditOptions, [this] { ShowOptions(); });
    ClipboardCommands::Bind(c, *this);

    // Which mode is in force shows on the menu and pressed on the toolbar.
    c.BindChecked(SelectMode, [] { return NorvaneApp::Instance().editMode == EditMode::Select; });
    c.BindChecked(ConnectMode, [] { return NorvaneApp::Instance().editMode == EditMode::Connect; });
    ModeCommands::Bind(c);
    InsertCommands::Bind(c, *this);
    ReportCommands::Bind(c, *this);
    PrintCommands::Bind(c, *this);

    c.Bind(Cascade, [this] { area_->cascadeSubWindows(); });
    c.Bind(Tile, [this] { area_->tileSubWindows(); });

    // About runs modal on the stack; Help opens a separate dialog shown without blocking the
    // frame.
    c.Bind(About, [this] {
        AboutDialog dialog(this);
        dialog.exec();
    });
    c.Bind(Help, [this] { HelpWindow::ShowContents(this); });
}

void MainFrame::BuildMenus()
{
    QMenuBar *bar = menuBar();
    // Builds one menu from a layout; recentFiles expands to every recent action, hidden ones
    // included, plus a separator, and the same actions sit in both File menus.
    auto build = [this, bar](const MenuLayout &layout) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(layout.title));
        for (const CommandId id : layout.items) {
            if (id == separator) {
                menu->addSeparator();
            } else if (id == recentFiles) {
                for (QAction *action : recentFiles_)
                    menu->addAction(action);
                menu->addSeparator();
            } else {
                menu->addAction(Action(id));
            }
        }
        // Check marks and enabled states are current whenever a menu opens.
        connect(menu, &QMenu::aboutToShow, this, &MainFrame::RefreshCommands);
        return menu;
    };
    // Both bars are made once and only shown or hidden: a menu must never be destroyed while
    // one of its own commands (Close, New, Exit) is still being handled.
    for (const MenuLayout &layout : emptyMenuBar)
        emptyMenus_ << build(layout);
    for (const MenuLayout &layout : documentMenuBar)
        documentMenus_ << build(layout);
    // Index 5 is the Window menu in documentMenuBar; reordering that table means changing this
    // index.
    QMenu *window = documentMenus_[5];
    // Its list of windows is rebuilt each time it opens, below the menu's own commands.
    connect(window, &QMenu::aboutToShow, this, [this, window] { FillWindowList(window); });

    const auto popup = [this](std::initializer_list<CommandId> items) {
        auto *menu = new QMenu(this);
        for (const CommandId id : items) {
            if (id == separator)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
        connect(menu, &QMenu::aboutToShow, this, &MainFrame::RefreshCommands);
        return menu;
    };
    // The two right-click menus are handed to each view as it becomes active.
    itemMenu_ = popup({BringToFront, SendToBack});
    endMenu_ = popup({OneMandatory,
                      OneOptional,
                      ManyMandatory,
                      ManyOptional,
                      separator,
                      ClearCardPart,
                      separator,
                      AutoPosition});
}

// Replaces the window entries below the menu's commands: a separator, then one checkable entry per
// document window in the area's order, with the active one checked.
void MainFrame::FillWindowList(QMenu *menu)
{
    // Safe to replace here: while a menu is about to show, none of its actions is running.
    for (QAction *action : std::as_const(windowList_)) {
        menu->removeAction(action);
        action->deleteLater();
    }
    windowList_.clear();
    const QList<QMdiSubWindow *> windows = area_->subWindowList();
    if (windows.isEmpty())
        return;
    windowList_ << menu->addSeparator();
    auto *group = new QActionGroup(menu);
    // Entries 1 to 9 get a digit mnemonic; from the tenth on the number is plain text, e.g. i = 9
    // gives "10 name".
    for (int i = 0; i < windows.size(); ++i) {
        auto *child = qobject_cast<ChildFrame *>(windows[i]);
        if (!child)
            continue;
        QString title = child->Title();
        // A literal & in a title is doubled so it shows rather than becoming a mnemonic.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                   : QStringLiteral("%1 %2").arg(i + 1).arg(title);
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(child == ActiveChild());
        action->setStatusTip(QStringLiteral("Activate this window"));
        group->addAction(action);
        // The guarded pointer keeps a click on a stale entry from activating a window closed
        // since.
        QPointer<ChildFrame> target(child);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                area_->setActiveSubWindow(target);
        });
        windowList_ << action;
    }
}

void MainFrame::BuildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(false);
    for (const CommandId id : toolBarButtons) {
        if (id == separator)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(Action(id));
    }
    // The tool bar area's own context menu can hide the bar too.
    connect(toolBar_, &QToolBar::visibilityChanged, this, &MainFrame::RefreshCommands);
}

void MainFrame::BuildStatusBar()
{
    // The lock panes sit at the right as a permanent widget, so temporary messages never cover
    // them.
    statusBar()->addPermanentWidget(new LockIndicators(statusBar()));
    statusBar()->showMessage(QStringLiteral("Ready"));
}

bool MainFrame::event(QEvent *event)
{
    // The bar says "Ready" whenever no prompt is shown, not only at start.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        statusBar()->showMessage(tip.isEmpty() ? QStringLiteral("Ready") : tip);
        // Returning true keeps the base class from showing the tip a second time.
        return true;
    }
    return QMainWindow::event(event);
}

void MainFrame::ActiveWindowChanged()
{
    // The Edit menu follows the history of the active document only.
    for (const QMetaObject::Connection &connection : std::as_const(historyConnections_))
        disconnect(connection);
    historyConnections_.clear();
    if (ChildFrame *child = ActiveChild()) {
        child->View().SetContextMenus(itemMenu_, endMenu_);
        QUndoStack *history = &child->Session().History();
        // Both index and clean changes refresh, so the Undo and Redo texts and states follow every
        // step and every save.
        historyConnections_ << connect(
            history, &QUndoStack::indexChanged, this, &MainFrame::RefreshCommands);
        historyConnections_ << connect(
            history, &QUndoStack::cleanChanged, this, &MainFrame::RefreshCommands);
    }
    ShowMenusFor(ActiveChild() != nullptr);
    // The title shows the active document's modified mark; the document window only passes it
    // on when its own mark changes, and a closing window puts back the mark the frame had
    // before it, after this runs.
    QMetaObject::invokeMethod(
        this,
        [this] { setWindowModified(ActiveChild() && ActiveChild()->isWindowModified()); },
        Qt::QueuedConnection);
    // RefreshCommands runs at once; only the title's modified mark waits for the queue.
    RefreshCommands();
}

void MainFrame::ShowMenusFor(bool hasDocument)
{
    // A hidden menu gives up its mnemonic: two menus claiming Alt+F would cancel each other.
    const auto show = [](QMenu *menu, bool visible) {
        QString title = menu->title();
        // A shown menu gets a leading & back only if it lacks one, e.g. "File" becomes "&File"; a
        // hidden one loses every &.
        if (visible && !title.contains(QLatin1Char('&')))
            title.prepend(QLatin1Char('&'));
        else if (!visible)
            title.remove(QLatin1Char('&'));
        menu->setTitle(title);
        menu->menuAction()->setVisible(visible);
    };
    for (QMenu *menu : std::as_const(emptyMenus_))
        show(menu, !hasDocument);
    for (QMenu *menu : std::as_const(documentMenus_))
        show(menu, hasDocument);
}

ChildFrame *MainFrame::ActiveChild() const
{
    // Null when no window is active or the active one is not a ChildFrame.
    return qobject_cast<ChildFrame *>(area_->currentSubWindow());
}

NorvaneView *MainFrame::ActiveView() const
{
    ChildFrame *child = ActiveChild();
    return child ? &child->View() : nullptr;
}

// New documents have no path and take the name ERD followed by the counter, bumped before use, so
// the first is ERD1.
ChildFrame *MainFrame::NewDocument()
{
    auto *child = new ChildFrame(std::make_unique<NorvaneDoc>(),
                                 QString(),
                                 QStringLiteral("ERD%1").arg(++newDocumentCounter_));
    area_->addSubWindow(child);
    // Restoring a maximized window returns it to this size.
    child->resize(child->sizeHint());
    child->showMaximized();
    ActiveWindowChanged();
    return child;
}

ChildFrame *MainFrame::OpenFile(const QString &path)
{
    return OpenFile(path, false);
}

ChildFrame *MainFrame::OpenFile(const QString &path, bool fromRecentList)
{
    // A file already open is brought to the front rather than opened twice.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (QMdiSubWindow *window : area_->subWindowList()) {
        auto *child = qobject_cast<ChildFrame *>(window);
        if (child && !canonical.isEmpty()
            && QFileInfo(child->Path()).canonicalFilePath() == canonical) {
            area_->setActiveSubWindow(child);
            return child;
        }
    }
    LoadFailure failure;
    // On failure, failure carries the kind and the message shown.
    auto doc = LoadDiagramFile(path, &failure);
    if (!doc) {
        // Only a missing file picked from the recent list offers removal, defaulting to Yes; any
        // other failure, or a path from elsewhere, gets a plain warning.
        if (fromRecentList && failure.kind == LoadFailure::Kind::Missing) {
            const auto answer = QMessageBox::question(
                this,
                QStringLiteral("Norvane"),
                failure.message + QStringLiteral("\n\nRemove it from the list of recent files?"),
                QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes);
            // The path here is the one stored in the list, so the exact-string removal finds it.
            if (answer == QMessageBox::Yes)
                RemoveRecentFile(path);
        } else {
            QMessageBox::warning(this, QStringLiteral("Norvane"), failure.message);
        }
        return nullptr;
    }
    auto *child = new ChildFrame(std::move(doc), path, QString());
    // A Save As under a new name puts that name on the recent list too.
    connect(child, &ChildFrame::savedAs, this, &MainFrame::AddRecentFile);
    area_->addSubWindow(child);
    child->resize(child->sizeHint());
    child->showMaximized();
    AddRecentFile(path);
    ActiveWindowChanged();
    return child;
}

void MainFrame::ChooseAndOpen()
{
    QFileDialog dialog(this, QStringLiteral("Open"), QString(), fileFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without its suffix finds the diagram file, as saving adds it.
    dialog.setDefaultSuffix(QStringLiteral("erd"));
    // Nothing happens on Cancel; only the first selected file is opened.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenFile(dialog.selectedFiles().constFirst());
}

void MainFrame::CloseActive()
{
    if (ChildFrame *child = ActiveChild())
        child->close();
}

// Stores absolute paths, most recent first with no duplicates, capped at RecentFileCount; e.g.
// with a full list, reopening the third file moves it to the top, and a new file pushes the last
// one off.
void MainFrame::AddRecentFile(const QString &path)
{
    // Unsaved documents have no path and are not listed.
    if (path.isEmpty())
        return;
    auto settings = Settings();
    QStringList files = settings->value(recentFileKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentFileCount)
        files.removeLast();
    settings->setValue(recentFileKey, files);
    RefreshRecentFiles();
}

void MainFrame::RemoveRecentFile(const QString &path)
{
    auto settings = Settings();
    QStringList files = settings->value(recentFileKey).toStringList();
    // Matches by exact string, so the path must be the stored absolute form.
    files.removeAll(path);
    settings->setValue(recentFileKey, files);
    RefreshRecentFiles();
}

void MainFrame::RefreshRecentFiles()
{
    const QStringList files = Settings()->value(recentFileKey).toStringList();
    // Each of the fixed actions shows the file at its index or is hidden; e.g. with two stored
    // files only &1 and &2 show.
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction *action = recentFiles_[static_cast<size_t>(i)];
        const bool used = i < files.size();
        action->setVisible(used);
        if (!used)
            continue;
        QString name = QFileInfo(files[i]).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        // The full path shows in the status bar while the item is highlighted.
        action->setStatusTip(QDir::toNativeSeparators(files[i]));
        action->setData(files[i]);
    }
}

void MainFrame::ShowOptions()
{
    OptionsDialog dialog(this);
    dialog.exec();
    // The active view is repainted after the dialog closes, whatever the dialog's result.
    if (NorvaneView *view = ActiveView())
        view->RequestSettledRepaint();
}

void MainFrame::ToggleSetting(bool Options::*setting)
{
    // The options are shared by all documents; only the active view is asked to repaint here.
    AppOptions().*setting = !(AppOptions().*setting);
    if (NorvaneView *view = ActiveView())
        view->RequestSettledRepaint();
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // Every modified document is asked about before any window closes, so a Cancel at the
    // last question still leaves every document open and unchanged.
    const QList<QMdiSubWindow *> windows = area_->subWindowList();
    for (QMdiSubWindow *window : windows) {
        auto *child = qobject_cast<ChildFrame *>(window);
        // The first refusal stops the whole close, and later windows are not asked.
        if (child && !child->MaySave()) {
            event->ignore();
            return;
        }
    }
    for (QMdiSubWindow *window : windows) {
        // Document windows close through CloseAsked once every question is answered; any other
        // subwindow just closes.
        if (auto *child = qobject_cast<ChildFrame *>(window))
            child->CloseAsked();
        else
            window->close();
    }
    // Passing on to the base class lets the frame close.
    QMainWindow::closeEvent(event);
}

} // namespace norvane
