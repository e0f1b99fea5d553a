// The relationship, note and justification editors as the program opens them: from the Insert
// commands and by double clicks.
#include "ProgramFixture.h"
#include "dialogs/DesignJustificationDialog.h"
#include "dialogs/ItemEditors.h"
#include "dialogs/LabelDialog.h"
#include "dialogs/RelationshipDialog.h"
#include "document/DiagramEdits.h"
#include "model/DesignJustification.h"

#include <QAction>
#include <QUndoStack>

namespace norvane::test {
namespace {

TEST_F(EditorsInProgram, InsertCommandsOpenTheEditorsWithNothingChosen)
{
    // Each Insert menu command, its tool, and the status tip the tool must show.
    const struct
    {
        CommandId menu, tool;
        const char *tip;
    } commands[] = {
        {CommandId::InsertRelationship, CommandId::RelationshipTool, "Insert relationships"},
        {CommandId::InsertNote, CommandId::NoteTool, "Insert diagram notes"},
        {CommandId::InsertJustification,
         CommandId::JustificationTool,
         "Insert design justification"},
    };
    for (const auto &c : commands) {
        EXPECT_TRUE(frame.Action(c.menu)->isEnabled());
        EXPECT_TRUE(frame.Action(c.tool)->isEnabled());
        EXPECT_EQ(frame.Action(c.tool)->statusTip(), c.tip);
    }
    // One relationship, one note and one justification with its label, all made in a single step
    // named "Setup".
    child->Session().Edit(QStringLiteral("Setup"), [&] {
        DiagramEdits edits(Doc());
        edits.NewRelationship(View());
        edits.NewLabel(View());
        edits.NewJustification(View());
        edits.RefreshJustificationLabel(View());
    });

    // Starts true so that a relationship script that never runs cannot pass the following check
    // for false.
    bool chosen = true;
    auto ran = OnNextModal<RelationshipDialog>([&](RelationshipDialog &d) {
        chosen = d.Current() != nullptr;
        SaveScreenshot(d, "relationship-editor-from-menu.png");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Shortcut(Qt::Key_R);
    // The R shortcut opens the relationship editor with no relationship chosen, even though one
    // exists.
    ASSERT_TRUE(*ran);
    EXPECT_FALSE(chosen);

    // The notes editor shows the first note; the justifications editor nothing.
    ran = OnNextModal<LabelDialog>([&](LabelDialog &d) {
        chosen = d.Current() != nullptr;
        Click(d, "close");
    });
    frame.Action(CommandId::NoteTool)->trigger();
    ASSERT_TRUE(*ran);
    // The note editor starts on the setup's note.
    EXPECT_TRUE(chosen);
    ran = OnNextModal<DesignJustificationDialog>([&](DesignJustificationDialog &d) {
        chosen = d.Current() != nullptr;
        Click(d, "close");
    });
    frame.Action(CommandId::InsertJustification)->trigger();
    ASSERT_TRUE(*ran);
    // The justification editor starts with nothing chosen, although a justification exists.
    EXPECT_FALSE(chosen);
    // Looking is no change: the history holds only the setup.
    EXPECT_EQ(child->Session().History().count(), 1);
}

TEST_F(EditorsInProgram, DoubleClickOpensTheEditorOfTheItemButNotForTheJustificationLabel)
{
    int32_t relationship = -1, note = -1, justification = -1;
    child->Session().Edit(QStringLiteral("Setup"), [&] {
        DiagramEdits edits(Doc());
        Entity *a = edits.NewEntity(View());
        Entity *b = edits.NewEntity(View());
        // Apart, so that the relationship's name lies between the boxes.
        edits.MoveItem(*b, 200, 0);
        relationship = edits.Connect(a, b)->Id();
        note = edits.NewLabel(View())->Id();
        DesignJustification *j = edits.NewJustification(View());
        // Clear of the entity box it was placed on.
        edits.MoveItem(*j, 0, 250);
        justification = j->Id();
        edits.RefreshJustificationLabel(View());
    });
    QTest::qWait(100);
    // Double clicks at the item's centre, converted from diagram to viewport coordinates.
    const auto doubleClick = [&](int32_t id) {
        QTest::mouseDClick(
            View().viewport(), Qt::LeftButton, {}, ViewPoint(Doc().FindObject(id)->GetCenter()));
    };

    int32_t shown = -2;
    auto ran = OnNextModal<RelationshipDialog>([&](RelationshipDialog &d) {
        // -1 stands for an editor that opened with nothing chosen.
        shown = d.Current() ? d.Current()->Id() : -1;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    doubleClick(relationship);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(shown, relationship);

    ran = OnNextModal<LabelDialog>([&](LabelDialog &d) {
        shown = d.Current() ? d.Current()->Id() : -1;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    doubleClick(note);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(shown, note);

    // A justification circle's centre is its position.
    ran = OnNextModal<DesignJustificationDialog>([&](DesignJustificationDialog &d) {
        shown = d.Current() ? d.Current()->Id() : -1;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // The justification is clicked at its position, which for its circle is the centre.
    QTest::mouseDClick(View().viewport(),
                       Qt::LeftButton,
                       {},
                       ViewPoint(Doc().FindObject(justification)->Position()));
    ASSERT_TRUE(*ran);
    EXPECT_EQ(shown, justification);

    // The justification label is made from the justifications: nothing edits it.
    ASSERT_NE(Doc().JustificationLabelId(), -1);
    bool opened = false;
    // After 50 ms, while the wait below runs, any modal dialog that appeared is recorded and
    // rejected so that the test cannot hang.
    QTimer::singleShot(50, [&opened] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    // Asking for an editor on the justification label must open none.
    OpenEditorFor(View(), Doc().JustificationLabelId());
    QTest::qWait(100);
    EXPECT_FALSE(opened);
    // The history still holds only the setup, so the opened editors recorded nothing.
    EXPECT_EQ(child->Session().History().count(), 1);
}

} // namespace
} // namespace norvane::test
