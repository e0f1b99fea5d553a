#pragma once

#include "CommandId.h"

#include <QMainWindow>

#include <array>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace norvane {

class ChildFrame;
struct Options;
class CommandSet;
class NorvaneView;

// The main window: document windows in an MDI area, the menus, the toolbar and the status bar.
// Commands that act on a diagram go to the active view; the rest live here.
class MainFrame : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int RecentFileCount = 4;

    MainFrame();
    ~MainFrame() override;

    // Opens path in a new document window; on failure tells why and opens nothing. Returns the
    // window or null.
    ChildFrame *OpenFile(const QString &path);
    ChildFrame *NewDocument();
    ChildFrame *ActiveChild() const;
    NorvaneView *ActiveView() const;
    QMdiArea *Area() const { return area_; }
    QToolBar *ToolBar() const { return toolBar_; }

    QAction *Action(CommandId id) const;
    CommandSet &Commands() const { return *commands_; }
    // Enabled states and check marks follow the application's state.
    void RefreshCommands();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BindCommands();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void ActiveWindowChanged();
    void ShowMenusFor(bool hasDocument);
    void AddRecentFile(const QString &path);
    void RemoveRecentFile(const QString &path);
    void RefreshRecentFiles();
    // From the recent-file list, a file that is gone is offered for removal from it.
    ChildFrame *OpenFile(const QString &path, bool fromRecentList);
    void FillWindowList(QMenu *menu);
    void ChooseAndOpen();
    void CloseActive();
    void ShowOptions();
    void ToggleSetting(bool Options::*setting);

    QMdiArea *area_;
    CommandSet *commands_;
    QToolBar *toolBar_ = nullptr;
    QList<QMenu *> documentMenus_;
    QList<QMenu *> emptyMenus_;
    // The right-click menus every canvas shares.
    QMenu *itemMenu_ = nullptr;
    QMenu *endMenu_ = nullptr;
    std::array<QAction *, RecentFileCount> recentFiles_{};
    QList<QAction *> windowList_;
    QList<QMetaObject::Connection> historyConnections_;
    int newDocumentCounter_ = 0;
};

} // namespace norvane
