#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace norvane {

class ChildFrame;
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

    // Opens path in a new document window; on failure shows the file-format message and opens
    // nothing. Returns the window or null.
    ChildFrame *OpenFile(const QString &path);
    ChildFrame *NewDocument();
    ChildFrame *ActiveChild() const;
    NorvaneView *ActiveView() const;
    QMdiArea *Area() const { return area_; }

    // An action by its command name ("new", "showEntities", ...).
    QAction *Action(const QString &name) const { return actions_.value(name); }
    // Check marks follow the settings; each menu refreshes them when it opens.
    void RefreshViewChecks();
    void RefreshFileChecks();
    void UpdateModeButtons();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *AddAction(const QString &name,
                       const QString &text,
                       const QString &prompt,
                       const QString &icon = {});
    void CreateActions();
    void BuildMenus();
    void BuildToolBar();
    void UpdateCommandStates();
    void AddRecentFile(const QString &path);
    void FillRecentFiles(QMenu *menu);
    void Open();
    void ShowAbout();
    void ShowHelp();
    void ShowOptions();

    QMdiArea *area_;
    QToolBar *toolBar_ = nullptr;
    QHash<QString, QAction *> actions_;
    int newDocumentCounter_ = 0;
    bool hadDocument_ = true;
};

} // namespace norvane
