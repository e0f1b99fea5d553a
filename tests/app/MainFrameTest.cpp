/*
 * Drives a shown MainFrame through its menus, actions, keys and modal dialogs, then checks the
 * documents, titles, undo history, status bar and command enabling that result. Each test builds
 * its own frame, usually shows it with ShowFrame, and creates documents through NewDocument,
 * OpenFile or the File menu. Dialogs are answered by handlers given to OnModal before the action
 * that opens them, so each handler has to be arranged before the trigger or click; Answer wraps
 * this for message boxes. Effects that may land later are awaited with WAIT_TRUE and WAIT_EQ
 * instead of being checked at once.
 */
#include "app/MainFrame.h"
#include "AppFixture.h"
#include "SampleDiagram.h"
#include "app/ChildFrame.h"
#include "app/CommandSet.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Entity.h"
#include "model/Options.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

namespace norvane::test {
namespace {

using enum CommandId;

class MainFrameTest : public AppFixture
{
protected:
    // Shows the frame and fails the test if it never becomes exposed. Because ASSERT_TRUE sits in
    // a void helper, a failure only returns from the helper, and the caller carries on.
    void ShowFrame(MainFrame &frame)
    {
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    // Opens a new document and marks it modified. SyncModified runs after SetModifiedFlag so the
    // session, and with it the window's modified mark, picks up the flag. The tests that expect a
    // save question depend on both calls.
    ChildFrame *ModifiedDocument(MainFrame &frame)
    {
        ChildFrame *child = frame.NewDocument();
        child->Doc().SetModifiedFlag(true);
        child->Session().SyncModified();
        return child;
    }

    // Arranges for the next QMessageBox handed to OnModal to be answered with button. Its text is
    // appended to asked when a list is given. The box must offer that button.
    void Answer(QMessageBox::StandardButton button, QStringList *asked = nullptr)
    {
        OnModal<QMessageBox>([button, asked](QMessageBox *box) {
            if (asked)
                *asked << box->text();
            box->button(button)->click();
        });
    }
};

// The menus are switched while one of their own commands is being handled; nothing may be
// freed under it (the sanitizer build sees the difference).
TEST_F(MainFrameTest, FileMenuNewCloseAndExitWithTwoDocuments)
{
    MainFrame frame;
    ShowFrame(frame);
    ClickMenu(frame, QStringLiteral("&File"), New);
    WAIT_EQ(frame.Area()->subWindowList().size(), 1);
    ClickMenu(frame, QStringLiteral("&File"), Close);
    WAIT_TRUE(frame.Area()->subWindowList().isEmpty());
    // With every document closed, the menu bar is back to the set of menus for no document,
    // checked here by its count of three titles.
    EXPECT_EQ(MenuTitles(frame).size(), 3);

    ClickMenu(frame, QStringLiteral("&File"), New);
    ClickMenu(frame, QStringLiteral("&File"), New);
    WAIT_EQ(frame.Area()->subWindowList().size(), 2);
    ClickMenu(frame, QStringLiteral("&File"), Close);
    ClickMenu(frame, QStringLiteral("&File"), Close);
    WAIT_TRUE(frame.Area()->subWindowList().isEmpty());

    ClickMenu(frame, QStringLiteral("&File"), New);
    ClickMenu(frame, QStringLiteral("&File"), New);
    // Exit with two unmodified documents closes both without a question, since no Answer is
    // arranged, and hides the frame.
    ClickMenu(frame, QStringLiteral("&File"), Exit);
    WAIT_TRUE(frame.Area()->subWindowList().isEmpty());
    EXPECT_FALSE(frame.isVisible());
}

// Each menu is reached by its mnemonic, in both menu bars.
TEST_F(MainFrameTest, FileMenuByKeyboardInBothMenuBars)
{
    MainFrame frame;
    ShowFrame(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Two rounds: the first Alt+F reaches the File menu of the frame without documents, the second
    // that of the menu bar shown once a document is open. round + 1 is the number of documents
    // expected after each N.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
        WAIT_TRUE(QApplication::activePopupWidget() != nullptr);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(frame.Action(New)));
        QTest::keyClick(menu, Qt::Key_N);
        WAIT_EQ(frame.Area()->subWindowList().size(), round + 1);
    }
    for (const QString &title : {QStringLiteral("&Edit"), QStringLiteral("&Window")}) {
        // title.at(1) is the mnemonic letter after the ampersand, E for &Edit and W for &Window.
        QTest::keyClick(&frame, title.at(1).toLatin1(), Qt::AltModifier);
        WAIT_TRUE(QApplication::activePopupWidget() != nullptr);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), title);
        // Closing the popup means the next WAIT_TRUE waits for the next menu rather than finding
        // this one.
        menu->close();
    }
}

TEST_F(MainFrameTest, ExitAsksAboutEveryDocumentBeforeClosingAny)
{
    MainFrame frame;
    ShowFrame(frame);
    ChildFrame *first = ModifiedDocument(frame);
    ChildFrame *second = ModifiedDocument(frame);
    QStringList asked;
    // "No" for the first, then Cancel for the second: nothing may have closed.
    OnModal<QMessageBox>([this, &asked](QMessageBox *box) {
        asked << box->text();
        Answer(QMessageBox::Cancel, &asked);
        box->button(QMessageBox::No)->click();
    });
    frame.Action(Exit)->trigger();
    EXPECT_EQ(asked,
              (QStringList{QStringLiteral("Save changes to ERD1?"),
                           QStringLiteral("Save changes to ERD2?")}));
    // A short wait gives any deferred close a chance to run before checking that nothing closed.
    QTest::qWait(50);
    EXPECT_EQ(frame.Area()->subWindowList().size(), 2);
    EXPECT_TRUE(first->Doc().IsModified());
    EXPECT_TRUE(second->Doc().IsModified());
    EXPECT_TRUE(frame.isVisible());

    // Answered No twice: everything closes without a further question.
    asked.clear();
    // The same nesting with No twice. Neither document is saved, both windows close, and only two
    // questions are asked.
    OnModal<QMessageBox>([this, &asked](QMessageBox *box) {
        asked << box->text();
        Answer(QMessageBox::No, &asked);
        box->button(QMessageBox::No)->click();
    });
    frame.Action(Exit)->trigger();
    EXPECT_EQ(asked.size(), 2);
    WAIT_TRUE(frame.Area()->subWindowList().isEmpty());
}

TEST_F(MainFrameTest, CloseAsksToSaveAModifiedDocument)
{
    MainFrame frame;
    ShowFrame(frame);
    ModifiedDocument(frame);
    QStringList asked;
    // Cancel keeps the document open; the later No discards the changes and closes it.
    Answer(QMessageBox::Cancel, &asked);
    ClickMenu(frame, QStringLiteral("&File"), Close);
    WAIT_EQ(asked, QStringList{QStringLiteral("Save changes to ERD1?")});
    QTest::qWait(50);
    EXPECT_EQ(frame.Area()->subWindowList().size(), 1);

    Answer(QMessageBox::No, &asked);
    ClickMenu(frame, QStringLiteral("&File"), Close);
    WAIT_TRUE(frame.Area()->subWindowList().isEmpty());
    EXPECT_EQ(asked.size(), 2);

    // An unmodified document closes without a question.
    frame.NewDocument();
    ClickMenu(frame, QStringLiteral("&File"), Close);
    WAIT_TRUE(frame.Area()->subWindowList().isEmpty());
    EXPECT_EQ(asked.size(), 2);
}

// The replace question must be asked for the name that is really written, whether or not
// the user typed the suffix.
TEST_F(MainFrameTest, SaveAsAsksBeforeReplacingWithOrWithoutTheSuffix)
{
    // Runs once with the bare name and once with the suffix. Both must resolve to taken.erd,
    // created before the frame exists.
    for (const QString &typed : {QStringLiteral("taken"), QStringLiteral("taken.erd")}) {
        SCOPED_TRACE(typed.toStdString());
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("taken.erd"));
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        MainFrame frame;
        ShowFrame(frame);
        ChildFrame *child = ModifiedDocument(frame);
        QStringList asked;
        // The handler types the name, arranges No for the replace question and presses Return.
        // After the refusal the dialog is still open, so a zero-time timer rejects it.
        OnModal<QFileDialog>([&](QFileDialog *dialog) {
            dialog->setDirectory(dir.path());
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->clear();
            QTest::keyClicks(edit, typed);
            Answer(QMessageBox::No, &asked);
            QTest::keyClick(edit, Qt::Key_Return);
            // Refused: the dialog stays open until the user gives up.
            QTimer::singleShot(0, dialog, &QDialog::reject);
        });
        // SaveAs returns false once the dialog is rejected. The unchanged bytes and the title
        // still reading ERD1 show nothing was written or renamed.
        EXPECT_FALSE(child->SaveAs());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.front().contains(QStringLiteral("taken.erd")));
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("keep me"));
        EXPECT_EQ(child->Title(), QStringLiteral("ERD1"));
    }
}

TEST_F(MainFrameTest, TitlesNameTheDocumentOnceAndShowChanges)
{
    QTemporaryDir dir;
    MainFrame frame;
    ShowFrame(frame);
    ChildFrame *child = frame.NewDocument();
    // [*] is Qt's placeholder for the modified mark in a window title, shown only while
    // isWindowModified is true. The document's name appears once inside the brackets.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Norvane - [ERD1[*]]"));
    EXPECT_FALSE(frame.isWindowModified());
    child->Doc().SetModifiedFlag(true);
    child->Session().SyncModified();
    EXPECT_TRUE(child->isWindowModified());
    EXPECT_TRUE(frame.isWindowModified());

    const QString path = dir.filePath(QStringLiteral("renamed.erd"));
    // Typing renamed without the suffix must still write renamed.erd, as the exists check and the
    // new title show.
    OnModal<QFileDialog>([&dir](QFileDialog *dialog) {
        dialog->setDirectory(dir.path());
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("renamed"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_TRUE(child->SaveAs());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Norvane - [renamed.erd[*]]"));
    // Saving clears the modified state, so the frame's mark goes with it.
    EXPECT_FALSE(frame.isWindowModified());
    EXPECT_FALSE(child->windowIcon().isNull());
    // Comparing images of the 16-pixel pixmaps checks that the child shows the frame's own icon,
    // not just some icon.
    EXPECT_EQ(child->windowIcon().pixmap(16).toImage(), frame.windowIcon().pixmap(16).toImage());
}

TEST_F(MainFrameTest, TitleKeepsTheModifiedMarkWhenAnotherDocumentCloses)
{
    MainFrame frame;
    ShowFrame(frame);
    ModifiedDocument(frame);
    EXPECT_TRUE(frame.isWindowModified());
    // The frame's modified mark follows the active document: the new, unmodified ERD2 clears it.
    frame.NewDocument();
    EXPECT_FALSE(frame.isWindowModified());
    // Closing ERD2 makes the modified ERD1 active again. The mark returns only once that
    // activation has settled, hence the WAIT_TRUE.
    ClickMenu(frame, QStringLiteral("&File"), Close);
    WAIT_EQ(frame.Area()->subWindowList().size(), 1);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Norvane - [ERD1[*]]"));
    WAIT_TRUE(frame.isWindowModified());
}

TEST_F(MainFrameTest, OpenFindsADiagramTypedWithoutItsSuffix)
{
    QTemporaryDir dir;
    {
        // An empty document written with StoreDiagram gives a valid diagram file to open.
        NorvaneDoc empty;
        const std::string bytes = StoreDiagram(empty);
        QFile file(dir.filePath(QStringLiteral("plain.erd")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    MainFrame frame;
    ShowFrame(frame);
    OnModal<QFileDialog>([&dir](QFileDialog *dialog) {
        dialog->setDirectory(dir.path());
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // Typed without the suffix, Open must still find plain.erd, as the child's title shows.
        edit->setText(QStringLiteral("plain"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    frame.Action(Open)->trigger();
    WAIT_EQ(frame.Area()->subWindowList().size(), 1);
    EXPECT_EQ(frame.ActiveChild()->Title(), QStringLiteral("plain.erd"));
}

TEST_F(MainFrameTest, AltBackspaceUndoesToo)
{
    // SafeDelete is turned off before the frame exists, and no dialog is arranged for the Delete
    // below.
    AppOptions().SafeDelete = false;
    MainFrame frame;
    ShowFrame(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ChildFrame *child = frame.NewDocument();
    SampleDiagram d(child->Doc());
    // Saved with an empty path marks the freshly built sample as the saved state, so only the
    // Delete ends up on the history.
    child->Session().Saved(QString());
    d.course->SetSelected(true);
    frame.Action(Delete)->trigger();
    child->View().setFocus();
    // Alt+Backspace on the focused view must undo the Delete and bring Course back.
    QTest::keyClick(&child->View(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_NE(child->Doc().FindEntityByName("Course"), nullptr);
}

TEST_F(MainFrameTest, WindowMenuListsOpenDocumentsAndActivatesThem)
{
    MainFrame frame;
    ShowFrame(frame);
    ChildFrame *first = frame.NewDocument();
    ChildFrame *second = frame.NewDocument();
    ClickMenu(frame, QStringLiteral("&File"), New); // closes the menu again
    WAIT_EQ(frame.Area()->subWindowList().size(), 3);
    QMenu *window = nullptr;
    for (QAction *action : frame.menuBar()->actions()) {
        if (action->isVisible() && action->text() == QStringLiteral("&Window"))
            window = action->menu();
    }
    ASSERT_NE(window, nullptr);
    // Emitting aboutToShow by hand runs whatever fills the Window menu without opening it as a
    // popup.
    emit window->aboutToShow();
    QStringList listed;
    // Only the numbered entries are kept, that is, text starting with & followed by a digit.
    for (const QAction *action : window->actions()) {
        if (action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit())
            listed << action->text();
    }
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("&1 ERD1"),
                           QStringLiteral("&2 ERD2"),
                           QStringLiteral("&3 ERD3")}));
    // Triggering the entry for ERD1 must make the first document active, although the third one
    // was active before.
    for (QAction *action : window->actions()) {
        if (action->text() == QStringLiteral("&1 ERD1"))
            action->trigger();
    }
    EXPECT_EQ(frame.ActiveChild(), first);

    // Cascading and restoring keep a usable size.
    frame.Action(Cascade)->trigger();
    // After cascading, and after showNormal, both windows must be at least 400 by 300.
    EXPECT_GE(second->width(), 400);
    EXPECT_GE(second->height(), 300);
    first->showNormal();
    EXPECT_GE(first->width(), 400);
    EXPECT_GE(first->height(), 300);
}

TEST_F(MainFrameTest, DisabledToolbarButtonsLookDisabled)
{
    MainFrame frame;
    ShowFrame(frame);
    // Each of these commands is disabled in a frame without documents. Its icon must render
    // differently in Disabled mode than in Normal mode; the action's text names any command that
    // fails.
    for (const CommandId id : {Save, Cut, Print, CheckTool}) {
        QAction *action = frame.Action(id);
        ASSERT_FALSE(action->isEnabled());
        const QImage normal = action->icon().pixmap(16, QIcon::Normal).toImage();
        const QImage disabled = action->icon().pixmap(16, QIcon::Disabled).toImage();
        EXPECT_NE(normal, disabled) << action->text().toStdString();
    }
}

TEST_F(MainFrameTest, StatusBarSaysReadyWhenNoPromptShowsAndHasLockPanes)
{
    MainFrame frame;
    ShowFrame(frame);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Ready"));
    QStatusTipEvent prompt(QStringLiteral("Create a new document"));
    QApplication::sendEvent(&frame, &prompt);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Create a new document"));
    // An empty status tip must bring Ready back rather than leave the bar blank.
    QStatusTipEvent cleared{QString()};
    QApplication::sendEvent(&frame, &cleared);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Ready"));

    QStringList panes;
    // Panes are told apart from other labels by a positive minimum width and a Panel frame, and
    // are collected in findChildren order.
    for (const QLabel *label : frame.statusBar()->findChildren<QLabel *>()) {
        if (label->minimumWidth() > 0 && label->frameShape() == QFrame::Panel)
            panes << label->text();
    }
    // Offscreen nothing tells the locks' state: the panes stay, greyed.
    EXPECT_EQ(panes,
              (QStringList{QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")}));
}

TEST_F(MainFrameTest, ToolbarCheckFollowsTheToolbarHoweverItIsHidden)
{
    MainFrame frame;
    ShowFrame(frame);
    QAction *toggle = frame.Action(ToggleToolbar);
    EXPECT_TRUE(toggle->isChecked());
    // As the tool bar area's own context menu does it.
    frame.ToolBar()->toggleViewAction()->trigger();
    EXPECT_FALSE(frame.ToolBar()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    // Triggering the menu toggle shows the tool bar again, and the check follows.
    toggle->trigger();
    EXPECT_TRUE(frame.ToolBar()->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(MainFrameTest, DeleteUndoAndRedoThroughMenuAndKeysWithTheModifiedMark)
{
    AppOptions().SafeDelete = false;
    MainFrame frame;
    ShowFrame(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ChildFrame *child = frame.NewDocument();
    SampleDiagram d(child->Doc());
    // The flag is cleared and the session marked saved after the sample is built, so the history
    // starts empty and the window unmodified.
    child->Doc().SetModifiedFlag(false);
    child->Session().Saved(QString()); // as if just opened
    // Shown, and so laid out, as an opened diagram is before the user acts on it.
    const int frames = child->View().PresentedFrames();
    // Waiting for a frame presented after the requested repaint ensures layout has run before the
    // snapshot is stored.
    child->View().RequestSettledRepaint();
    WAIT_TRUE(child->View().PresentedFrames() > frames);
    // opened is the stored form that undoing must return to exactly.
    const std::string opened = StoreDiagram(child->Doc());
    d.course->SetSelected(true);
    EXPECT_FALSE(frame.Action(Undo)->isEnabled());

    ClickMenu(frame, QStringLiteral("&Edit"), Delete);
    WAIT_TRUE(child->Doc().FindEntityByName("Course") == nullptr);
    const std::string deleted = StoreDiagram(child->Doc());
    EXPECT_TRUE(child->isWindowModified());
    // The Undo text names the step just recorded.
    EXPECT_EQ(frame.Action(Undo)->text(), QStringLiteral("&Undo Delete"));

    ClickMenu(frame, QStringLiteral("&Edit"), Undo);
    WAIT_EQ(StoreDiagram(child->Doc()), opened);
    // Undoing back to the saved point clears the modified mark again, and the restored entity gets
    // its selection back.
    EXPECT_FALSE(child->isWindowModified());
    EXPECT_TRUE(child->Doc().FindEntityByName("Course")->IsSelected());
    EXPECT_EQ(frame.Action(Redo)->text(), QStringLiteral("&Redo Delete"));

    ClickMenu(frame, QStringLiteral("&Edit"), Redo);
    WAIT_EQ(StoreDiagram(child->Doc()), deleted);
    EXPECT_TRUE(child->isWindowModified());

    // Ctrl+Z and Ctrl+Y on the view do what the Edit menu's Undo and Redo do.
    QTest::keyClick(&child->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StoreDiagram(child->Doc()), opened);
    EXPECT_FALSE(child->isWindowModified());
    QTest::keyClick(&child->View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(StoreDiagram(child->Doc()), deleted);
    QTest::keyClick(&child->View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(StoreDiagram(child->Doc()), deleted); // nothing left to redo
    // Undo, then Ctrl+Shift+Z redoes it, so the diagram is back in its deleted state and still
    // modified, in the window and in the frame.
    QTest::keyClick(&child->View(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&child->View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(StoreDiagram(child->Doc()), deleted);
    EXPECT_TRUE(child->isWindowModified());
    EXPECT_TRUE(frame.isWindowModified());
}

TEST_F(MainFrameTest, UndoWaitsWhileAStepIsOpen)
{
    AppOptions().SafeDelete = false;
    MainFrame frame;
    ChildFrame *child = frame.NewDocument();
    SampleDiagram d(child->Doc());
    child->Session().Saved(QString());
    d.course->SetSelected(true);
    frame.Action(Delete)->trigger();
    const std::string deleted = StoreDiagram(child->Doc());
    // As in the middle of a drag.
    child->Session().BeginStep(QStringLiteral("Move"));
    // Undo while a step is open leaves the diagram untouched.
    frame.Action(Undo)->trigger();
    EXPECT_EQ(StoreDiagram(child->Doc()), deleted);
    // EndStep returns false for this step that changed nothing. No Move is recorded, so the next
    // Undo reaches the Delete.
    EXPECT_FALSE(child->Session().EndStep());
    frame.Action(Undo)->trigger();
    EXPECT_NE(child->Doc().FindEntityByName("Course"), nullptr);
}

TEST_F(MainFrameTest, ASelectionOnlyChangeIsNoStep)
{
    MainFrame frame;
    ChildFrame *child = frame.NewDocument();
    SampleDiagram d(child->Doc());
    child->Session().Saved(QString());
    // Selecting everything changes only the selection; that must add nothing to the history and
    // leave the window unmodified.
    frame.Action(SelectAll)->trigger();
    EXPECT_FALSE(child->Session().History().canUndo());
    EXPECT_FALSE(child->isWindowModified());
}

TEST_F(MainFrameTest, ARecentFileThatIsGoneIsOfferedForRemoval)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.erd"));
    {
        NorvaneDoc empty;
        const std::string bytes = StoreDiagram(empty);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    MainFrame frame;
    ShowFrame(frame);
    // Opening a real file puts it on the recent list. Once it is closed and deleted, the File menu
    // entry &1 gone.erd points at a path that no longer exists.
    ChildFrame *child = frame.OpenFile(path);
    ASSERT_NE(child, nullptr);
    child->close();
    WAIT_TRUE(frame.Area()->subWindowList().isEmpty());
    ASSERT_TRUE(QFile::remove(path));

    // Looked up again after the trigger because the menu's entries can change. Only visible File
    // menus and visible entries count.
    auto recentEntry = [&frame]() -> QAction * {
        for (QAction *menu : frame.menuBar()->actions()) {
            if (!menu->isVisible() || menu->text() != QStringLiteral("&File"))
                continue;
            for (QAction *action : menu->menu()->actions()) {
                if (action->isVisible() && action->text() == QStringLiteral("&1 gone.erd"))
                    return action;
            }
        }
        return nullptr;
    };
    ASSERT_NE(recentEntry(), nullptr);
    QStringList asked;
    // Yes to the removal question: the entry disappears and no document opens.
    Answer(QMessageBox::Yes, &asked);
    recentEntry()->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QStringLiteral("gone.erd")));
    EXPECT_TRUE(asked.front().contains(QStringLiteral("Remove it from the list of recent files?")));
    EXPECT_EQ(recentEntry(), nullptr);
    EXPECT_TRUE(frame.Area()->subWindowList().isEmpty());
}

TEST_F(MainFrameTest, CommandsWithoutAHandlerStayDisabled)
{
    MainFrame frame;
    frame.NewDocument();
    // With a document open, each of these commands has a handler and is enabled.
    CommandSet &commands = frame.Commands();
    for (const CommandId id : {Close, Save, Delete, SelectAll, ShowEntities, Cascade})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << static_cast<int>(id);
    // ArrangeIcons starts unbound and disabled. After Bind, Refresh is called; the action is then
    // enabled and triggering it runs the bound handler.
    EXPECT_FALSE(commands.IsBound(ArrangeIcons));
    EXPECT_FALSE(frame.Action(ArrangeIcons)->isEnabled());
    bool ran = false;
    commands.Bind(ArrangeIcons, [&ran] { ran = true; });
    commands.Refresh();
    EXPECT_TRUE(frame.Action(ArrangeIcons)->isEnabled());
    frame.Action(ArrangeIcons)->trigger();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace norvane::test
