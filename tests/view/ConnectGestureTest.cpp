// Connect mode on the canvas, driven by real mouse and key events.
#include "DiagramBuilder.h"
#include "ModelFixture.h"
#include "Screenshot.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/NorvaneApp.h"
#include "document/DiagramEdits.h"
#include "document/DiagramFile.h"
#include "document/EditMode.h"
#include "document/NorvaneDoc.h"
#include "model/ObjectId.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>

namespace norvane::test {
namespace {

QPoint At(Point p)
{
    return {p.x, p.y};
}

// Two entities side by side, their centres on one row.
struct TwoEntities
{
    explicit TwoEntities(NorvaneDoc &doc)
    {
        DiagramBuilder build(doc);
        DiagramEdits edits(doc);
        Entity *a = build.AddEntity("Alpha");
        edits.MoveItem(*a, 40, 60);
        Entity *b = build.AddEntity("Beta");
        edits.MoveItem(*b, 300, 60);
        idA = a->Id();
        idB = b->Id();
        doc.SetModifiedFlag(false);
    }

    int32_t idA;
    int32_t idB;
};

// A left-button drag through the canvas, from one point to another in a few steps.
void Drag(QWidget *canvas, QPoint from, QPoint to, const std::function<void()> &midway = {})
{
    QTest::mouseMove(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(canvas, from + (to - from) * step / 4);
        if (step == 2 && midway)
            midway();
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

class ConnectGestureTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        view.resize(520, 360);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > 0; }));
        QObject::connect(
            &session, &DocumentSession::changed, &view, [this] { view.RequestSettledRepaint(); });
        AppEditMode() = EditMode::Connect;
    }
    void TearDown() override
    {
        AppEditMode() = EditMode::Select;
        ModelFixture::TearDown();
    }

    QWidget *Canvas() { return view.viewport(); }
    const Entity &A() const { return *doc.FindEntity(items.idA); }
    const Entity &B() const { return *doc.FindEntity(items.idB); }
    void WaitForSettledFrame()
    {
        const int before = view.PresentedFrames();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > before; }));
    }
    QImage CursorImage() const { return view.viewport()->cursor().bitmap().toImage(); }
    QImage CursorImage(CanvasTools::CursorShape shape) const
    {
        return NorvaneApp::Instance().Canvas().Cursor(shape).bitmap().toImage();
    }

    DocumentSession session{std::make_unique<NorvaneDoc>(), QString(), QStringLiteral("Connect")};
    NorvaneDoc &doc = session.Doc();
    TwoEntities items{doc};
    NorvaneView view{session, NorvaneApp::Instance().Canvas()};
};

TEST_F(ConnectGestureTest, DragFromEntityToEntityMakesARelationshipUndoneInOneStep)
{
    const size_t itemCount = doc.Objects().size();
    const QPoint from = At(A().GetCenter());
    const QPoint to = At(B().GetCenter());

    QTest::mouseMove(Canvas(), QPoint(480, 300));
    // A window system may deliver the move a little later.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return CursorImage() == CursorImage(CanvasTools::CursorShape::Connect); }));
    QTest::mouseMove(Canvas(), from);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return CursorImage() == CursorImage(CanvasTools::CursorShape::ConnectTarget); }));

    Drag(Canvas(), from, to, [&] {
        QTest::qWait(50);
        const QPixmap shot = view.grab();
        SaveScreenshot(shot, "connect-line.png");
        // The red line runs from the press to the pointer, here between the two boxes.
        const QPoint between = Canvas()->mapTo(&view, QPoint(200, from.y()));
        EXPECT_EQ(shot.toImage().pixelColor(between), QColor(Qt::red));
        EXPECT_EQ(session.History().count(), 0);
    });

    ASSERT_EQ(doc.Objects().size(), itemCount + 1);
    const auto *made = dynamic_cast<const Relationship *>(doc.Objects().back().get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->End1().entity, &A());
    EXPECT_EQ(made->End2().entity, &B());
    EXPECT_EQ(made->Name(), "Relationship1");
    EXPECT_EQ(session.History().count(), 1);
    EXPECT_EQ(session.History().undoText(), QStringLiteral("Connect"));
    EXPECT_TRUE(session.IsModified());

    // Once drawn, each end meets the side of its box that faces the name.
    WaitForSettledFrame();
    SaveScreenshot(view.grab(), "connected.png");
    EXPECT_EQ(static_cast<AttachSide>(made->End1().side), AttachSide::Right);
    EXPECT_EQ(made->End1().attachX, A().X() + EntityWidth + 15);
    EXPECT_EQ(static_cast<AttachSide>(made->End2().side), AttachSide::Left);
    EXPECT_EQ(made->End2().attachX, B().X() - 15);

    session.Undo();
    EXPECT_EQ(doc.Objects().size(), itemCount);
    EXPECT_TRUE(A().Relationships().empty());
    EXPECT_FALSE(session.IsModified());
}

TEST_F(ConnectGestureTest, ReleasesThatConnectNothingLeaveNoStepButOntoItselfMarksModified)
{
    const size_t itemCount = doc.Objects().size();
    const QPoint onA = At(A().GetCenter());
    // Released over empty canvas: the line goes at once, nothing changes.
    const QPoint beyondB(460, onA.y());
    Drag(Canvas(), onA, beyondB);
    QTest::qWait(50);
    EXPECT_EQ(view.grab().toImage().pixelColor(Canvas()->mapTo(&view, beyondB - QPoint(20, 0))),
              QColor(Qt::white));
    // Pressed on empty canvas and released on an entity.
    Drag(Canvas(), QPoint(480, 300), onA);
    EXPECT_EQ(session.History().count(), 0);
    EXPECT_FALSE(session.IsModified());

    // Dropped on itself: nothing made, yet the diagram counts as touched.
    Drag(Canvas(), onA, onA + QPoint(10, 5));
    EXPECT_EQ(doc.Objects().size(), itemCount);
    EXPECT_EQ(session.History().count(), 1);
    EXPECT_TRUE(session.IsModified());
}

TEST_F(ConnectGestureTest, ADragUndoesAfterTheCanvasRepaintedTheEndsItMoved)
{
    AppEditMode() = EditMode::Select;
    Entity *a = doc.FindEntity(items.idA);
    Relationship *r = DiagramBuilder(doc).AddRelationship("links", a, doc.FindEntity(items.idB));
    DiagramEdits(doc).MoveItem(*r, 200, 250);
    view.RequestSettledRepaint();
    WaitForSettledFrame();
    doc.SetModifiedFlag(false);
    const QPoint onA = At(A().GetCenter());
    Drag(Canvas(), onA, onA + QPoint(0, 100));
    ASSERT_EQ(A().Y(), 160);
    // The repaint places the automatic end at A anew; the step already holds that place.
    WaitForSettledFrame();
    session.Undo();
    EXPECT_EQ(A().Y(), 60);
    EXPECT_FALSE(session.IsModified());
    EXPECT_TRUE(session.History().canRedo());
}

// Steps that are no gesture (a nudge, a rename, a new attribute) change sizes that drawing
// measures and stores. Each step measures them itself, so that the repaint after it changes
// nothing and its undo and redo are exact.
TEST_F(ConnectGestureTest, StepsUndoAndRedoExactlyAfterTheCanvasRepainted)
{
    AppEditMode() = EditMode::Select;
    // The two entities were made before the fixture reset the program's identifiers; a new item
    // would take one of theirs, and a restored diagram would then renumber it.
    RaiseNextObjectId(std::max(items.idA, items.idB));
    Relationship *made = DiagramBuilder(doc).AddRelationship(
        "links", doc.FindEntity(items.idA), doc.FindEntity(items.idB));
    DiagramEdits(doc).MoveItem(*made, 200, 250);
    const int32_t linksId = made->Id();
    view.RequestSettledRepaint();
    WaitForSettledFrame();
    // Undo and redo rebuild the items, so each step finds its items anew.
    const struct
    {
        const char *name;
        std::function<void()> step;
    } steps[] = {
        {"nudge",
         [&] {
             doc.FindEntity(items.idA)->SetSelected(true);
             view.Nudge(1, 0);
             doc.FindEntity(items.idA)->SetSelected(false);
         }},
        {"rename",
         [&] {
             session.Edit(QStringLiteral("Rename"), [&] {
                 DiagramEdits(doc).SetName(*doc.FindRelationship(linksId),
                                           "a much longer name than before");
             });
         }},
        {"new attribute",
         [&] {
             session.Edit(QStringLiteral("New"), [&] {
                 DiagramEdits(doc).NewAttribute(*doc.FindEntity(items.idA), view);
             });
         }},
    };
    for (const auto &c : steps) {
        SCOPED_TRACE(c.name);
        c.step();
        WaitForSettledFrame();
        const std::string after = StoreDiagram(doc);
        // A refused undo would change nothing and clear the history.
        session.Undo();
        WaitForSettledFrame();
        const std::string undone = StoreDiagram(doc);
        EXPECT_NE(undone, after);
        ASSERT_TRUE(session.History().canRedo());
        session.Redo();
        WaitForSettledFrame();
        EXPECT_EQ(StoreDiagram(doc), after);
        session.Undo();
        WaitForSettledFrame();
        EXPECT_EQ(StoreDiagram(doc), undone);
        ASSERT_TRUE(session.History().canRedo());
        session.Redo();
        WaitForSettledFrame();
    }
}

// The mode commands as the main window offers them, over two documents.
class ModeCommandTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        frame.resize(760, 560);
        for (ChildFrame *&child : children) {
            child = frame.NewDocument();
            items.emplace_back(child->Session().Doc());
        }
        frame.show();
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    void TearDown() override
    {
        AppEditMode() = EditMode::Select;
        ModelFixture::TearDown();
    }

    // Shows the document and drags from its first entity's centre to its second's.
    void DragBetweenEntities(int which)
    {
        ChildFrame *child = children[which];
        frame.Area()->setActiveSubWindow(child);
        NorvaneView &view = child->View();
        const int before = view.PresentedFrames();
        view.RequestSettledRepaint();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > before; }));
        const NorvaneDoc &doc = child->Session().Doc();
        Drag(view.viewport(),
             At(doc.FindEntity(items[which].idA)->GetCenter()),
             At(doc.FindEntity(items[which].idB)->GetCenter()));
    }

    size_t RelationshipCount(int which) const
    {
        return children[which]
            ->Session()
            .Doc()
            .FindEntity(items[which].idA)
            ->Relationships()
            .size();
    }

    bool Pressed(CommandId id) const
    {
        auto *button
            = qobject_cast<QToolButton *>(frame.ToolBar()->widgetForAction(frame.Action(id)));
        return button && button->isChecked();
    }

    MainFrame frame;
    ChildFrame *children[2] = {};
    std::vector<TwoEntities> items;
};

TEST_F(ModeCommandTest, ShiftCAndShiftSSwitchEveryCanvasAndTheToolbarShowsTheMode)
{
    EXPECT_TRUE(Pressed(CommandId::SelectMode));
    EXPECT_FALSE(Pressed(CommandId::ConnectMode));

    QTest::keyClick(&children[0]->View(), Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(AppEditMode(), EditMode::Connect);
    EXPECT_TRUE(frame.Action(CommandId::ConnectMode)->isChecked());
    EXPECT_FALSE(frame.Action(CommandId::SelectMode)->isChecked());
    EXPECT_TRUE(Pressed(CommandId::ConnectMode));
    EXPECT_FALSE(Pressed(CommandId::SelectMode));
    for (int which : {0, 1}) {
        DragBetweenEntities(which);
        EXPECT_EQ(RelationshipCount(which), 1u) << "document " << which;
    }
    NorvaneView &shown = children[1]->View();
    const int frames = shown.PresentedFrames();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.PresentedFrames() > frames; }));
    SaveScreenshot(frame.grab(), "connect-mode-window.png");

    // Back in Select mode the same drag moves the entity and connects nothing.
    QTest::keyClick(&children[1]->View(), Qt::Key_S, Qt::ShiftModifier);
    EXPECT_EQ(AppEditMode(), EditMode::Select);
    EXPECT_TRUE(Pressed(CommandId::SelectMode));
    EXPECT_FALSE(Pressed(CommandId::ConnectMode));
    const Point before = children[0]->Session().Doc().FindEntity(items[0].idA)->Position();
    DragBetweenEntities(0);
    EXPECT_EQ(RelationshipCount(0), 1u);
    EXPECT_NE(children[0]->Session().Doc().FindEntity(items[0].idA)->Position(), before);
}

} // namespace
} // namespace norvane::test
