#include "MainFrame.h"

#include "AboutDialog.h"
#include "ChildFrame.h"
#include "HelpWindow.h"
#include "NorvaneApp.h"
#include "dialogs/OptionsDialog.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Options.h"
#include "platform/qt/DiagramFileIO.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace norvane {

namespace {

struct DisplayToggle
{
    const char *name;
    const char *text;
    const char *prompt;
    bool Options::*setting;
};

// In the order of the View menu.
constexpr DisplayToggle displayToggles[] = {
    {"showEntities", "&Entities", "Toggle display of entities", &Options::ShowEntities},
    {"showAttributes", "&Attributes", "Toggle display of attributes", &Options::ShowAttributes},
    {"showRelationships",
     "&Relationships",
     "Toggle display of relationships",
     &Options::ShowRelationships},
    {"showCardPart",
     "&Cardinality / Participation",
     "Toggle display of cardinality and participation constraints",
     &Options::ShowCardPart},
    {"showLabels", "&Diagram Notes", "Toggle display of labels", &Options::ShowLabels},
    {"showDJs",
     "Design &Justification",
     "Toggle display of design justifications",
     &Options::ShowDJs},
    {"showGenHier",
     "&Generalization Hierarchies",
     "Toggle display of generalization hierarchies",
     &Options::ShowGenHier},
};

const QString fileFilter = QStringLiteral("Norvane Files (*.erd)");

std::unique_ptr<QSettings> Settings()
{
    return std::make_unique<QSettings>(NorvaneApp::SettingsOrganization,
                                       NorvaneApp::SettingsApplication);
}

} // namespace

MainFrame::MainFrame()
    : area_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Norvane"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/norvane.svg")));
    area_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(area_);
    CreateActions();
    BuildToolBar();
    statusBar()->showMessage(QStringLiteral("Ready"));
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandStates(); });
    UpdateCommandStates();
    UpdateModeButtons();
    resize(1024, 720);
}

MainFrame::~MainFrame() = default;

QAction *MainFrame::AddAction(const QString &name,
                              const QString &text,
                              const QString &prompt,
                              const QString &icon)
{
    auto *action = new QAction(text, this);
    action->setStatusTip(prompt);
    if (!icon.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    actions_.insert(name, action);
    return action;
}

void MainFrame::CreateActions()
{
    // File
    auto *newAction = AddAction(QStringLiteral("new"),
                                QStringLiteral("&New"),
                                QStringLiteral("Create a new document"),
                                QStringLiteral("new"));
    newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    newAction->setToolTip(QStringLiteral("New"));
    connect(newAction, &QAction::triggered, this, [this] { NewDocument(); });
    auto *open = AddAction(QStringLiteral("open"),
                           QStringLiteral("&Open..."),
                           QStringLiteral("Open an existing document"),
                           QStringLiteral("open"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setToolTip(QStringLiteral("Open"));
    connect(open, &QAction::triggered, this, &MainFrame::Open);
    auto *close = AddAction(QStringLiteral("close"),
                            QStringLiteral("&Close"),
                            QStringLiteral("Close the active document"));
    connect(close, &QAction::triggered, this, [this] {
        if (ChildFrame *child = ActiveChild())
            child->close();
    });
    auto *save = AddAction(QStringLiteral("save"),
                           QStringLiteral("&Save"),
                           QStringLiteral("Save the active document"),
                           QStringLiteral("save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setToolTip(QStringLiteral("Save"));
    connect(save, &QAction::triggered, this, [this] {
        if (ChildFrame *child = ActiveChild(); child && child->Save())
            AddRecentFile(child->Path());
    });
    auto *saveAs = AddAction(QStringLiteral("saveAs"),
                             QStringLiteral("Save &As..."),
                             QStringLiteral("Save the active document with a new name"));
    connect(saveAs, &QAction::triggered, this, [this] {
        if (ChildFrame *child = ActiveChild(); child && child->SaveAs())
            AddRecentFile(child->Path());
    });
    // Printing comes with its own work; until then the commands are shown but disabled.
    auto *print = AddAction(QStringLiteral("print"),
                            QStringLiteral("&Print..."),
                            QStringLiteral("Print the active document"),
                            QStringLiteral("print"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setToolTip(QStringLiteral("Print"));
    AddAction(QStringLiteral("printPreview"),
              QStringLiteral("Print Pre&view"),
              QStringLiteral("Display full pages"));
    AddAction(QStringLiteral("printSetup"),
              QStringLiteral("P&rint Setup..."),
              QStringLiteral("Change the printer and printing options"));
    auto *fitPage = AddAction(QStringLiteral("fitPage"),
                              QStringLiteral("Fit to page"),
                              QStringLiteral("Shrink or stretch the document to fit on one "
                                             "printed page"));
    fitPage->setCheckable(true);
    connect(
        fitPage, &QAction::triggered, this, [] { AppOptions().FitPage = !AppOptions().FitPage; });
    auto *exit = AddAction(QStringLiteral("exit"),
                           QStringLiteral("E&xit"),
                           QStringLiteral("Quit the application; prompts to save documents"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // Edit: the clipboard commands come later and stay disabled until then.
    auto *cut = AddAction(QStringLiteral("cut"),
                          QStringLiteral("Cu&t"),
                          QStringLiteral("Cut the selection and put it on the Clipboard"),
                          QStringLiteral("cut"));
    cut->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    cut->setToolTip(QStringLiteral("Cut"));
    auto *copy = AddAction(QStringLiteral("copy"),
                           QStringLiteral("&Copy"),
                           QStringLiteral("Copy the selection and put it on the Clipboard"),
                           QStringLiteral("copy"));
    copy->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    copy->setToolTip(QStringLiteral("Copy"));
    auto *paste = AddAction(QStringLiteral("paste"),
                            QStringLiteral("&Paste"),
                            QStringLiteral("Insert Clipboard contents"),
                            QStringLiteral("paste"));
    paste->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    paste->setToolTip(QStringLiteral("Paste"));
    auto *del = AddAction(QStringLiteral("delete"),
                          QStringLiteral("&Delete"),
                          QStringLiteral("Delete the selected items"),
                          QStringLiteral("delete"));
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    del->setToolTip(QStringLiteral("Delete"));
    connect(del, &QAction::triggered, this, [this] {
        if (NorvaneView *view = ActiveView())
            view->DeleteSelection();
    });
    auto *selectAll = AddAction(QStringLiteral("selectAll"),
                                QStringLiteral("Select &All"),
                                QStringLiteral("Select every shown item"));
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(selectAll, &QAction::triggered, this, [this] {
        if (NorvaneView *view = ActiveView())
            view->SelectAll();
    });
    AddAction(QStringLiteral("copyDiagram"),
              QStringLiteral("Copy Diagram"),
              QStringLiteral("Copies the entire diagram to the clipboard"));

    // View
    auto *toolbarToggle = AddAction(QStringLiteral("toolbar"),
                                    QStringLiteral("&Toolbar"),
                                    QStringLiteral("Show or hide the toolbar"));
    toolbarToggle->setCheckable(true);
    toolbarToggle->setChecked(true);
    auto *statusToggle = AddAction(QStringLiteral("statusBar"),
                                   QStringLiteral("&Status Bar"),
                                   QStringLiteral("Show or hide the status bar"));
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    connect(statusToggle, &QAction::toggled, statusBar(), &QWidget::setVisible);
    for (const DisplayToggle &toggle : displayToggles) {
        auto *action = AddAction(
            QLatin1String(toggle.name), QLatin1String(toggle.text), QLatin1String(toggle.prompt));
        action->setCheckable(true);
        const auto setting = toggle.setting;
        connect(action, &QAction::triggered, this, [this, setting] {
            AppOptions().*setting = !(AppOptions().*setting);
            RefreshViewChecks();
            if (NorvaneView *view = ActiveView())
                view->RequestSettledRepaint();
        });
    }
    auto *options = AddAction(QStringLiteral("options"),
                              QStringLiteral("Options..."),
                              QStringLiteral("Change the display and editing options"));
    options->setShortcut(QKeySequence(Qt::Key_F2));
    connect(options, &QAction::triggered, this, &MainFrame::ShowOptions);
    auto *summary = AddAction(QStringLiteral("summary"),
                              QStringLiteral("Diagram Summary..."),
                              QStringLiteral("Display object comments and summary of diagram"),
                              QStringLiteral("summary"));
    summary->setToolTip(QStringLiteral("Summary"));
    auto *check = AddAction(QStringLiteral("check"),
                            QStringLiteral("Check Diagram..."),
                            QStringLiteral("Perform consistency check on diagram"),
                            QStringLiteral("check"));
    check->setToolTip(QStringLiteral("Check Diagram"));
    auto *justificationText = AddAction(QStringLiteral("justificationText"),
                                        QStringLiteral("Design Justification Text..."),
                                        QStringLiteral("Display text of design justifications"),
                                        QStringLiteral("justification-text"));
    justificationText->setToolTip(QStringLiteral("Design Justification Text"));

    // Insert: the editors come later.
    struct Insert
    {
        const char *name, *text, *menuPrompt, *icon, *tip, *toolPrompt;
        QKeySequence key;
    };
    const Insert inserts[] = {
        {"insertEntity",
         "&Entities...",
         "Entity dialog box",
         "entity",
         "Entity",
         "Insert entities",
         QKeySequence(Qt::SHIFT | Qt::Key_E)},
        {"insertAttribute",
         "&Attributes...",
         "Attribute dialog box",
         "attribute",
         "Attribute",
         "Insert attributes",
         QKeySequence(Qt::SHIFT | Qt::Key_A)},
        {"insertRelationship",
         "&Relationships...",
         "Relationship dialog box",
         "relationship",
         "Relationship",
         "Insert relationships",
         QKeySequence(Qt::SHIFT | Qt::Key_R)},
        // The menu has always shown Shift+D for notes, so that is the key bound.
        {"insertNote",
         "&Diagram Notes...",
         "Label dialog box",
         "note",
         "Diagram Notes",
         "Insert diagram notes",
         QKeySequence(Qt::SHIFT | Qt::Key_D)},
        {"insertJustification",
         "Design &Justifications...",
         "Design Justification dialog box",
         "justification",
         "Design Justification",
         "Insert design justification",
         QKeySequence(Qt::SHIFT | Qt::Key_J)},
    };
    for (const Insert &insert : inserts) {
        auto *menuAction = AddAction(QLatin1String(insert.name),
                                     QLatin1String(insert.text),
                                     QLatin1String(insert.menuPrompt));
        menuAction->setShortcut(insert.key);
        auto *toolAction = AddAction(QLatin1String(insert.name) + QStringLiteral("Tool"),
                                     QLatin1String(insert.tip),
                                     QLatin1String(insert.toolPrompt),
                                     QLatin1String(insert.icon));
        toolAction->setToolTip(QLatin1String(insert.tip));
    }

    // Mode: the gestures come later; the buttons show the mode meanwhile.
    auto *selectMode = AddAction(QStringLiteral("selectMode"),
                                 QStringLiteral("&Select Mode"),
                                 QStringLiteral("Select Mode"),
                                 QStringLiteral("select"));
    selectMode->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_S));
    selectMode->setCheckable(true);
    selectMode->setToolTip(QStringLiteral("Select Mode"));
    auto *connectMode = AddAction(QStringLiteral("connectMode"),
                                  QStringLiteral("&Connect Mode"),
                                  QStringLiteral("Connect Mode"),
                                  QStringLiteral("connect"));
    connectMode->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_C));
    connectMode->setCheckable(true);
    connectMode->setToolTip(QStringLiteral("Connect Mode"));

    // Window
    auto *cascade = AddAction(QStringLiteral("cascade"),
                              QStringLiteral("&Cascade"),
                              QStringLiteral("Arrange windows so they overlap"));
    connect(cascade, &QAction::triggered, area_, &QMdiArea::cascadeSubWindows);
    auto *tile = AddAction(QStringLiteral("tile"),
                           QStringLiteral("&Tile"),
                           QStringLiteral("Arrange windows as non-overlapping tiles"));
    connect(tile, &QAction::triggered, area_, &QMdiArea::tileSubWindows);
    AddAction(QStringLiteral("arrangeIcons"),
              QStringLiteral("&Arrange Icons"),
              QStringLiteral("Arrange icons at the bottom of the window"));

    // Help
    auto *about = AddAction(QStringLiteral("about"),
                            QStringLiteral("&About Norvane..."),
                            QStringLiteral("Display program information, version number and "
                                           "copyright"));
    connect(about, &QAction::triggered, this, &MainFrame::ShowAbout);
    auto *help = AddAction(
        QStringLiteral("help"), QStringLiteral("&Help..."), QStringLiteral("List Help topics"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, &MainFrame::ShowHelp);

    for (QAction *action : actions_)
        addAction(action); // shortcuts work while the menu bar shows fewer menus
}

void MainFrame::BuildMenus()
{
    const bool hasDocument = ActiveChild() != nullptr;
    QMenuBar *bar = menuBar();
    const auto oldMenus = bar->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
    bar->clear();
    qDeleteAll(oldMenus);
    auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (*name == '\0')
                menu->addSeparator();
            else
                menu->addAction(Action(QLatin1String(name)));
        }
    };

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    if (hasDocument) {
        add(file,
            {"new",
             "open",
             "close",
             "save",
             "saveAs",
             "",
             "print",
             "printPreview",
             "printSetup",
             "fitPage",
             ""});
    } else {
        add(file, {"new", "open", "", "printSetup", ""});
    }
    FillRecentFiles(file);
    add(file, {"exit"});
    connect(file, &QMenu::aboutToShow, this, &MainFrame::RefreshFileChecks);

    if (hasDocument) {
        QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
        add(edit, {"cut", "copy", "paste", "delete", "", "selectAll", "", "copyDiagram"});
    }

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    add(view, {"toolbar", "statusBar"});
    if (hasDocument) {
        view->addSeparator();
        for (const DisplayToggle &toggle : displayToggles)
            view->addAction(Action(QLatin1String(toggle.name)));
        add(view, {"", "options", "", "summary", "check", "justificationText"});
        connect(view, &QMenu::aboutToShow, this, &MainFrame::RefreshViewChecks);

        QMenu *insert = bar->addMenu(QStringLiteral("&Insert"));
        add(insert,
            {"insertEntity",
             "insertAttribute",
             "insertRelationship",
             "insertNote",
             "insertJustification"});
        QMenu *mode = bar->addMenu(QStringLiteral("&Mode"));
        add(mode, {"selectMode", "connectMode"});
        QMenu *window = bar->addMenu(QStringLiteral("&Window"));
        add(window, {"cascade", "tile", "arrangeIcons"});
    }
    QMenu *helpMenu = bar->addMenu(QStringLiteral("&Help"));
    add(helpMenu, {"about", "help"});
}

void MainFrame::BuildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(false);
    const char *buttons[] = {"new",
                             "open",
                             "save",
                             "",
                             "cut",
                             "copy",
                             "paste",
                             "delete",
                             "",
                             "print",
                             "",
                             "insertEntityTool",
                             "insertAttributeTool",
                             "insertRelationshipTool",
                             "insertNoteTool",
                             "insertJustificationTool",
                             "",
                             "selectMode",
                             "connectMode",
                             "",
                             "check",
                             "summary",
                             "justificationText"};
    for (const char *name : buttons) {
        if (*name == '\0')
            toolBar_->addSeparator();
        else
            toolBar_->addAction(Action(QLatin1String(name)));
    }
    connect(Action(QStringLiteral("toolbar")), &QAction::toggled, toolBar_, &QWidget::setVisible);
}

void MainFrame::UpdateCommandStates()
{
    const bool hasDocument = ActiveChild() != nullptr;
    if (hasDocument != hadDocument_) {
        hadDocument_ = hasDocument;
        BuildMenus();
    }
    for (const char *name : {"close",
                             "save",
                             "saveAs",
                             "fitPage",
                             "delete",
                             "selectAll",
                             "options",
                             "cascade",
                             "tile"}) {
        Action(QLatin1String(name))->setEnabled(hasDocument);
    }
    for (const DisplayToggle &toggle : displayToggles)
        Action(QLatin1String(toggle.name))->setEnabled(hasDocument);
    // Commands whose features are not built yet.
    for (const char *name : {"print",
                             "printPreview",
                             "printSetup",
                             "cut",
                             "copy",
                             "paste",
                             "copyDiagram",
                             "summary",
                             "check",
                             "justificationText",
                             "insertEntity",
                             "insertAttribute",
                             "insertRelationship",
                             "insertNote",
                             "insertJustification",
                             "insertEntityTool",
                             "insertAttributeTool",
                             "insertRelationshipTool",
                             "insertNoteTool",
                             "insertJustificationTool",
                             "selectMode",
                             "connectMode",
                             "arrangeIcons"}) {
        Action(QLatin1String(name))->setEnabled(false);
    }
    RefreshViewChecks();
    RefreshFileChecks();
    if (ChildFrame *child = ActiveChild())
        setWindowTitle(QStringLiteral("Norvane - ") + child->Title());
    else
        setWindowTitle(QStringLiteral("Norvane"));
}

void MainFrame::RefreshViewChecks()
{
    for (const DisplayToggle &toggle : displayToggles)
        Action(QLatin1String(toggle.name))->setChecked(AppOptions().*toggle.setting);
}

void MainFrame::RefreshFileChecks()
{
    Action(QStringLiteral("fitPage"))->setChecked(AppOptions().FitPage);
}

void MainFrame::UpdateModeButtons()
{
    const bool select = NorvaneApp::Instance().editMode == EditMode::Select;
    Action(QStringLiteral("selectMode"))->setChecked(select);
    Action(QStringLiteral("connectMode"))->setChecked(!select);
}

ChildFrame *MainFrame::ActiveChild() const
{
    return qobject_cast<ChildFrame *>(area_->currentSubWindow());
}

NorvaneView *MainFrame::ActiveView() const
{
    ChildFrame *child = ActiveChild();
    return child ? &child->View() : nullptr;
}

ChildFrame *MainFrame::NewDocument()
{
    auto *child = new ChildFrame(std::make_unique<NorvaneDoc>(),
                                 QString(),
                                 QStringLiteral("ERD%1").arg(++newDocumentCounter_));
    area_->addSubWindow(child);
    child->showMaximized();
    UpdateCommandStates();
    return child;
}

ChildFrame *MainFrame::OpenFile(const QString &path)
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
    QString error;
    auto doc = LoadDiagramFile(path, &error);
    if (!doc) {
        QMessageBox::warning(this, QStringLiteral("Norvane"), error);
        return nullptr;
    }
    auto *child = new ChildFrame(std::move(doc), path, QFileInfo(path).fileName());
    connect(child, &ChildFrame::savedAs, this, &MainFrame::AddRecentFile);
    area_->addSubWindow(child);
    child->showMaximized();
    AddRecentFile(path);
    UpdateCommandStates();
    return child;
}

void MainFrame::Open()
{
    const QString path
        = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(), fileFilter);
    if (!path.isEmpty())
        OpenFile(path);
}

void MainFrame::AddRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    auto settings = Settings();
    QStringList files = settings->value(QStringLiteral("Recent File List")).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentFileCount)
        files.removeLast();
    settings->setValue(QStringLiteral("Recent File List"), files);
    BuildMenus();
}

void MainFrame::FillRecentFiles(QMenu *menu)
{
    const QStringList files = Settings()->value(QStringLiteral("Recent File List")).toStringList();
    for (int i = 0; i < files.size() && i < RecentFileCount; ++i) {
        const QString path = files[i];
        QAction *action
            = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    if (!files.isEmpty())
        menu->addSeparator();
}

void MainFrame::ShowOptions()
{
    OptionsDialog dialog(this);
    dialog.exec();
    RefreshViewChecks();
    if (NorvaneView *view = ActiveView())
        view->RequestSettledRepaint();
}

void MainFrame::ShowAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainFrame::ShowHelp()
{
    HelpWindow::ShowContents(this);
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace norvane
