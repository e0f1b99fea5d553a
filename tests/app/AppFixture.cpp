/*
 * Test helpers that drive a MainFrame's menu bar as a user would. ClickMenu finds a visible
 * top-level menu whose text exactly matches the title, including its & mnemonic. It opens that
 * menu with a mouse click and waits for it to show. It then clicks the command's action, after
 * asserting that the action belongs to that menu and is enabled. MenuTitles lists the visible
 * titles in bar order.
 */
#include "AppFixture.h"

#include "app/MainFrame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace norvane::test {

void AppFixture::ClickMenu(MainFrame &frame, const QString &menuTitle, CommandId command)
{
    QMenuBar *bar = frame.menuBar();
    QAction *menuAction = nullptr;
    // No break here: if two visible menus share a title, the last one wins.
    for (QAction *action : bar->actions()) {
        if (action->isVisible() && action->text() == menuTitle)
            menuAction = action;
    }
    // A failed ASSERT returns from this void helper, so the clicks below never run on a null
    // action.
    ASSERT_NE(menuAction, nullptr) << menuTitle.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu *menu = menuAction->menu();
    WAIT_TRUE(menu->isVisible());
    QAction *item = frame.Action(command);
    ASSERT_TRUE(menu->actions().contains(item));
    ASSERT_TRUE(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

QStringList AppFixture::MenuTitles(const MainFrame &frame)
{
    QStringList titles;
    for (const QAction *action : frame.menuBar()->actions()) {
        if (action->isVisible())
            titles << action->text();
    }
    return titles;
}

} // namespace norvane::test
