// The canvas driven by real mouse and key events, as a user drives it.
#include "DiagramBuilder.h"
#include "EndNotation.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "Screenshot.h"
#include "TestLayout.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/NorvaneApp.h"
#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Label.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace norvane::test {
namespace {

// Each test gets a document with Alpha at (40, 40), Beta at (300, 60), the relationship links at
// (200, 200) and a 160 by 90 note at (100, 260), shown in a 520 by 420 view. A(), B() and R() look
// items up again by id instead of through the stored pointers, so they still find the item after
// an undo.
class CanvasGestureTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        DiagramBuilder build(doc);
        a = build.AddEntity("Alpha");
        MoveTo(*a, {40, 40});
        b = build.AddEntity("Beta");
        MoveTo(*b, {300, 60});
        r = build.AddRelationship("links", a, b);
        MoveTo(*r, {200, 200});
        note = doc.Add(std::make_unique<Label>(&doc));
        MoveTo(*note, {100, 260});
        // The note is sized through its own resize before any text is set.
        SizeLabel(*note, 160, 90);
        DiagramEdits(doc).SetText(*note, "A note to resize");
        idA = a->Id();
        idB = b->Id();
        idR = r->Id();

        view.resize(520, 420);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The settled frame has laid out entity heights and end attachments.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > 0; }));
        // Every change of the session asks for a settled repaint, so later gestures hit items
        // where they are now drawn.
        QObject::connect(
            &session, &DocumentSession::changed, &view, [this] { view.RequestSettledRepaint(); });
    }

    QWidget *Canvas() { return view.viewport(); }
    // Coordinates are copied unchanged: tests click the viewport at diagram points.
    QPoint At(Point p) const { return {p.x, p.y}; }
    Entity &A() { return *doc.FindEntity(idA); }
    Entity &B() { return *doc.FindEntity(idB); }
    Relationship &R() { return *doc.FindRelationship(idR); }

    QPoint EndPoint(int which) const
    {
        // The point where end `which` of the relationship draws its notation, which is where a
        // right click finds that end.
        const Point p = EndNotationPoint(*doc.FindRelationship(idR), which);
        return {p.x, p.y};
    }

    // Right-clicks at p and, once the menu shows, runs `choose` on it.
    void RightClick(QPoint p, std::function<void(QMenu &)> choose)
    {
        bool shown = false;
        // The outer timer fires once the event loop runs after the click, the inner one 50 ms
        // later while the menu is up; `shown` and `choose` are captured by reference, so both must
        // fire within the 100 ms wait below.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(50, [&] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    shown = true;
                    choose(*menu);
                }
            });
        });
        QTest::mouseClick(Canvas(), Qt::RightButton, {}, p);
        QTest::qWait(100);
        EXPECT_TRUE(shown) << "no menu opened";
    }

    // The menus as the main window builds them: shared actions that act on the view.
    void MakeMenus()
    {
        // Each action's slot has the action as context, so it is disconnected when the action goes
        // away with its menu.
        auto add = [](QMenu &menu, const char *text, std::function<void()> act) {
            QAction *action = menu.addAction(QString::fromLatin1(text));
            QObject::connect(action, &QAction::triggered, action, act);
            return action;
        };
        add(itemMenu, "Bring to Front", [this] { view.BringContextToFront(); });
        add(itemMenu, "Send to Back", [this] { view.SendContextToBack(); });
        add(endMenu, "One Mandatory", [this] {
            view.SetContextEndMarks(Cardinality::One, Participation::Mandatory);
        });
        add(endMenu, "One Optional", [this] {
            view.SetContextEndMarks(Cardinality::One, Participation::Optional);
        });
        endMenu.addSeparator();
        autoPosition = add(endMenu, "Auto Position", [this] { view.ToggleContextAutoPosition(); });
        autoPosition->setCheckable(true);
        // Auto Position is checked from the view just before the end menu shows, so it follows the
        // end under the pointer.
        QObject::connect(&endMenu, &QMenu::aboutToShow, &endMenu, [this] {
            autoPosition->setChecked(view.ContextEndIsAutomatic());
        });
        // The view picks itemMenu or endMenu by what lies under the right click.
        view.SetContextMenus(&itemMenu, &endMenu);
    }

    // The member order is needed: doc refers into session, and view is built from session, so both
    // must come after it.
    DocumentSession session{std::make_unique<NorvaneDoc>(), QString(), QStringLiteral("Canvas")};
    NorvaneDoc &doc = session.Doc();
    NorvaneView view{session, NorvaneApp::Instance().Canvas()};
    Entity *a = nullptr;
    Entity *b = nullptr;
    Relationship *r = nullptr;
    Label *note = nullptr;
    int32_t idA = -1, idB = -1, idR = -1;
    QMenu itemMenu;
    QMenu endMenu;
    QAction *autoPosition = nullptr;
};

// Both entities move by the drag's total offset of (40, 30): Alpha from (40, 40) to (80, 70) and
// Beta from (300, 60) to (340, 90). The two intermediate moves still leave one undo step, and
// undoing it leaves the session unmodified again.
TEST_F(CanvasGestureTest, DraggingTwoSelectedEntitiesIsOneUndoStep)
{
    const QPoint onA = At(A().GetCenter());
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, onA);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::ControlModifier, At(B().GetCenter()));
    ASSERT_TRUE(A().IsSelected() && B().IsSelected());
    EXPECT_FALSE(session.IsModified()) << "selecting is no change";

    QTest::mousePress(Canvas(), Qt::LeftButton, {}, onA);
    QTest::mouseMove(Canvas(), onA + QPoint(15, 5));
    QTest::mouseMove(Canvas(), onA + QPoint(40, 30));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, onA + QPoint(40, 30));

    EXPECT_EQ(Point(A().X(), A().Y()), Point(80, 70));
    EXPECT_EQ(Point(B().X(), B().Y()), Point(340, 90));
    EXPECT_TRUE(session.IsModified());
    EXPECT_EQ(session.History().count(), 1);
    session.History().undo();
    EXPECT_EQ(Point(A().X(), A().Y()), Point(40, 40));
    EXPECT_EQ(Point(B().X(), B().Y()), Point(300, 60));
    EXPECT_FALSE(session.IsModified());
}

// Alpha ends at (-20, -20), its start plus the last move of (-60, -60), not at the release point;
// the pointer move after the release does not move it again.
TEST_F(CanvasGestureTest, ADragReleasedOutsideTheViewEndsThere)
{
    const QPoint onA = At(A().GetCenter());
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, onA);
    QTest::mouseMove(Canvas(), onA + QPoint(-60, -60));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, QPoint(-30, -30));
    EXPECT_EQ(session.History().count(), 1);
    // With the button up, pointer moves only hover.
    QTest::mouseMove(Canvas(), QPoint(400, 380));
    EXPECT_EQ(Point(A().X(), A().Y()), Point(-20, -20));
}

// The drag moves Alpha by (10, 10) to (50, 50). A move that arrives with no button held ends the
// drag without moving further and keeps its one undo step; the next drag of Beta by (5, 0) is a
// second step that leaves Alpha alone.
TEST_F(CanvasGestureTest, AReleaseThatNeverArrivesStillEndsTheDragAndItsStep)
{
    MakeMenus();
    const QPoint onA = At(A().GetCenter());
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, onA);
    QTest::mouseMove(Canvas(), onA + QPoint(10, 10));
    // A right click in the middle of the drag opens no menu that could swallow the release.
    bool opened = false;
    QTimer::singleShot(50, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QTest::mouseClick(Canvas(), Qt::RightButton, {}, onA + QPoint(10, 10));
    QTest::qWait(100);
    EXPECT_FALSE(opened);
    // The release went to another window; the next move comes with no button held.
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(onA + QPoint(30, 30)),
                     QPointF(Canvas()->mapToGlobal(onA + QPoint(30, 30))),
                     Qt::NoButton,
                     Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &move);
    EXPECT_EQ(Point(A().X(), A().Y()), Point(50, 50));
    EXPECT_EQ(session.History().count(), 1);

    // The next drag is a gesture of its own.
    const QPoint onB = At(B().GetCenter());
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, onB);
    QTest::mouseMove(Canvas(), onB + QPoint(5, 0));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, onB + QPoint(5, 0));
    EXPECT_EQ(Point(B().X(), B().Y()), Point(305, 60));
    EXPECT_EQ(Point(A().X(), A().Y()), Point(50, 50));
    EXPECT_EQ(session.History().count(), 2);
}

// The double click on Beta selects it and asks for its editor with its id; the one on empty canvas
// at (480, 20) asks for nothing, and neither changes the document.
TEST_F(CanvasGestureTest, DoubleClickAsksForTheEditorOfTheItemUnderThePointer)
{
    QSignalSpy asked(&view, &NorvaneView::editorRequested);
    // A double click comes after the click of its first press.
    const auto doubleClick = [this](QPoint p) {
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, p);
    };
    doubleClick(At(B().GetCenter()));
    EXPECT_TRUE(B().IsSelected());
    doubleClick(QPoint(480, 20));
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.front().front().toInt(), idB);
    EXPECT_EQ(session.History().count(), 0);
}

// Each arrow key moves every selected item by one unit and is an undo step of its own, so two keys
// give two steps; the vertical scroll stays at 0.
TEST_F(CanvasGestureTest, ArrowKeysNudgeTheSelectionInsteadOfScrolling)
{
    view.ScrollTo(Qt::Vertical, 0);
    doc.SelectAll(true);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(Point(A().X(), A().Y()), Point(41, 41));
    EXPECT_EQ(Point(B().X(), B().Y()), Point(301, 61));
    EXPECT_EQ(view.ScrollOffsetY(), 0);
    EXPECT_EQ(session.History().count(), 2);
    EXPECT_TRUE(session.IsModified());
}

// Choosing One Optional over end 2 changes only that end, with end 1 still 0, as one undo step.
// Undoing it puts back 0 for both fields and clears the modified state.
TEST_F(CanvasGestureTest, EndMenuChoiceSetsTheEndAndUndoesInOneStep)
{
    MakeMenus();
    const QPoint end2 = EndPoint(2);
    RightClick(end2, [](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            if (action->text() == QStringLiteral("One Optional"))
                action->trigger();
        }
        menu.close();
    });
    EXPECT_EQ(R().End2().cardinality, static_cast<int32_t>(Cardinality::One));
    EXPECT_EQ(R().End2().participation, static_cast<int32_t>(Participation::Optional));
    EXPECT_EQ(R().End1().cardinality, 0);
    EXPECT_TRUE(session.IsModified());
    EXPECT_EQ(session.History().count(), 1);
    session.History().undo();
    EXPECT_EQ(R().End2().cardinality, 0);
    EXPECT_EQ(R().End2().participation, 0);
    EXPECT_FALSE(session.IsModified());

    // Empty canvas opens no menu.
    bool opened = false;
    QTimer::singleShot(50, [&] { opened = QApplication::activePopupWidget() != nullptr; });
    QTest::mouseClick(Canvas(), Qt::RightButton, {}, QPoint(480, 20));
    QTest::qWait(100);
    EXPECT_FALSE(opened);
}

// The band from (20, 20) to (420, 150) covers both entities but not the relationship at (200,
// 200). Dragging the note's corner by (60, 30) takes it from 160 by 90 to 220 by 120, and the
// pointer left inside keeps it hovered.
TEST_F(CanvasGestureTest, RubberBandAndNoteResizeAsShown)
{
    // A rubber band mid-drag over the two entities.
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(Canvas(), QPoint(300, 120));
    QTest::mouseMove(Canvas(), QPoint(420, 150));
    QTest::qWait(50);
    SaveScreenshot(view.grab(), "rubber-band.png");
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, QPoint(420, 150));
    EXPECT_TRUE(A().IsSelected() && B().IsSelected());
    EXPECT_FALSE(R().IsSelected());

    // The note resized from its bottom-right corner, the pointer left over it for the frame.
    const QPoint corner(note->X() + note->Width(), note->Y() + note->Height());
    QTest::mouseMove(Canvas(), corner);
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(Canvas(), corner + QPoint(60, 30));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, corner + QPoint(60, 30));
    QTest::mouseMove(Canvas(), corner + QPoint(20, 10));
    EXPECT_EQ(note->Width(), 220);
    EXPECT_EQ(note->Height(), 120);
    EXPECT_TRUE(note->IsHovered());
    QTest::qWait(50);
    SaveScreenshot(view.grab(), "note-resized.png");

    // The end menu over end 1, which is placed automatically: Auto Position is checked.
    MakeMenus();
    RightClick(EndPoint(1), [this](QMenu &menu) {
        EXPECT_TRUE(autoPosition->isChecked());
        menu.close();
    });
}

// The menus and keys as the main window wires them through its command table.
class MainFrameCanvasTest : public ModelFixture
{
protected:
    // The frame is shown and then one frame newer than the one already presented is awaited, so
    // the layout after the items were moved is on screen.
    void SetUp() override
    {
        ModelFixture::SetUp();
        frame.resize(700, 520);
        child = frame.NewDocument();
        NorvaneDoc &doc = child->Session().Doc();
        DiagramBuilder build(doc);
        Entity *a = build.AddEntity("Alpha");
        MoveTo(*a, {40, 40});
        Entity *b = build.AddEntity("Beta");
        MoveTo(*b, {300, 60});
        Relationship *r = build.AddRelationship("links", a, b);
        MoveTo(*r, {200, 200});
        idR = r->Id();
        idA = a->Id();
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        NorvaneView &view = child->View();
        const int before = view.PresentedFrames();
        view.RequestSettledRepaint();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > before; }));
    }

    Relationship &R() const { return *child->Session().Doc().FindRelationship(idR); }

    MainFrame frame;
    ChildFrame *child = nullptr;
    int32_t idR = -1;
    int32_t idA = -1;
};

// The command table enables the end commands and disables Bring to Front while the end menu is up.
// The screenshot draws the menu's own grab over the window's grab at the menu's position mapped
// into the frame. The menu is closed before Many Optional is triggered, and Undo through the same
// table restores the end.
TEST_F(MainFrameCanvasTest, EndMenuFromTheCommandTableIsOneUndoStep)
{
    const Point end = EndNotationPoint(R(), 2);
    const QPoint onEnd(end.x, end.y);
    QWidget *canvas = child->View().viewport();
    bool shown = false;
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = true;
        EXPECT_TRUE(frame.Action(CommandId::AutoPosition)->isChecked());
        EXPECT_TRUE(frame.Action(CommandId::ManyOptional)->isEnabled());
        EXPECT_FALSE(frame.Action(CommandId::BringToFront)->isEnabled());
        const QPixmap window = frame.grab();
        QPixmap shot(window.size());
        shot.setDevicePixelRatio(window.devicePixelRatio());
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, window);
        painter.drawPixmap(frame.mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        SaveScreenshot(shot, "end-menu.png");
        menu->close();
        frame.Action(CommandId::ManyOptional)->trigger();
    });
    QTest::mouseClick(canvas, Qt::RightButton, {}, onEnd);
    QTest::qWait(100);
    ASSERT_TRUE(shown);
    EXPECT_EQ(R().End2().cardinality, static_cast<int32_t>(Cardinality::Many));
    EXPECT_EQ(R().End2().participation, static_cast<int32_t>(Participation::Optional));
    EXPECT_TRUE(child->Session().IsModified());
    EXPECT_EQ(child->Session().History().count(), 1);
    frame.Action(CommandId::Undo)->trigger();
    EXPECT_EQ(R().End2().cardinality, 0);
    EXPECT_FALSE(child->Session().IsModified());
}

// The commands are refreshed after selecting and before the key, and one key press gives one move
// of one unit and one undo step.
TEST_F(MainFrameCanvasTest, ArrowKeyNudgesOnceThroughTheCommandTable)
{
    NorvaneView &view = child->View();
    child->Session().Doc().SelectAll(true);
    view.setFocus();
    frame.RefreshCommands();
    QTest::keyClick(&view, Qt::Key_Down);
    const Entity *a = child->Session().Doc().FindEntity(idA);
    EXPECT_EQ(a->Y(), 41);
    EXPECT_EQ(child->Session().History().count(), 1);
}

} // namespace
} // namespace norvane::test
