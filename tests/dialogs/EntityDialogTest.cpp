// The entity editor driven through its controls.
#include "dialogs/EntityDialog.h"
#include "ClickControl.h"
#include "DiagramBuilder.h"
#include "EditorFixture.h"
#include "dialogs/ItemEditors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUndoStack>

namespace norvane::test {
namespace {

// Fixture with four entities where top is the supertype of Mid and Mid of leaf. Each test opens
// the entity editor directly on this document.
class EntityDialogTest : public EditorFixture
{
protected:
    // top is the supertype of mid, mid of leaf; other stands alone.
    void SetUp() override
    {
        EditorFixture::SetUp();
        DiagramBuilder build(doc);
        Entity *top = build.AddEntity("top");
        Entity *mid = build.AddEntity("Mid");
        Entity *leaf = build.AddEntity("leaf");
        Entity *other = build.AddEntity("Other");
        DiagramBuilder::AddSubtype(top, mid);
        DiagramBuilder::AddSubtype(mid, leaf);
        topId = top->Id();
        midId = mid->Id();
        leafId = leaf->Id();
        otherId = other->Id();
        // Cleared so that tests can show that a refused deletion leaves the document unmodified.
        doc.SetModifiedFlag(false);
    }

    // Shows the dialog without a modal loop so tests can drive it step by step. Each call replaces
    // the previous dialog. A startId of -1 opens with nothing chosen.
    EntityDialog &Open(int32_t startId = -1)
    {
        dialog = std::make_unique<EntityDialog>(view);
        dialog->SetStartEntity(startId);
        dialog->show();
        return *dialog;
    }
    QStringList Entries(const char *list) const
    {
        QStringList texts;
        const auto &widget = Find<QListWidget>(*dialog, list);
        for (int i = 0; i < widget.count(); ++i)
            texts << widget.item(i)->text();
        return texts;
    }
    QListWidget &List(const char *name) { return Find<QListWidget>(*dialog, name); }
    // Returns the current item's text only if that item is also selected. A current item that is
    // not selected, or no current item, gives an empty string.
    QString Chosen(const char *list)
    {
        const QListWidgetItem *item = List(list).currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }
    void Click(const char *name) { ClickControl(Find<QWidget>(*dialog, name)); }
    // Dereferences without a check, so it is only used with ids known to exist.
    Entity &E(int32_t id) { return *doc.FindEntity(id); }

    std::unique_ptr<EntityDialog> dialog;
    int32_t topId = -1, midId = -1, leafId = -1, otherId = -1;
};

// Every control that edits the chosen entity; all thirteen must be disabled while no entity is
// chosen.
const char *const editingControls[] = {"name",
                                       "supertype",
                                       "regular",
                                       "weak",
                                       "comment",
                                       "delete",
                                       "attributes",
                                       "subtypes",
                                       "nonSubtypes",
                                       "toSubtype",
                                       "toNonSubtype",
                                       "disjoint",
                                       "complete"};

TEST_F(EntityDialogTest, AnEmptyDocumentOffersOnlyNewAndClose)
{
    // Deleted through the document, not the dialog, so no question is asked and the entities'
    // names are not reused.
    for (Entity *e : doc.GetEntities())
        doc.DeleteObject(e->Id());
    Open();
    EXPECT_EQ(List("entities").count(), 0);
    for (const char *name : editingControls)
        EXPECT_FALSE(Find<QWidget>(*dialog, name).isEnabled()) << name;
    EXPECT_TRUE(Find<QWidget>(*dialog, "new").isEnabled());
    EXPECT_TRUE(Find<QWidget>(*dialog, "close").isEnabled());

    // New makes the next default name (the fixture's entities took 1 to 4) and shows it.
    Click("new");
    ASSERT_EQ(doc.GetEntities().size(), 1u);
    const Entity *made = doc.GetEntities().front();
    // The default name keeps counting after the deleted Entity1 to Entity4, so the first new
    // entity is Entity5 even though the list is empty.
    EXPECT_EQ(made->Name(), "Entity5");
    EXPECT_EQ(Entries("entities"), QStringList{"Entity5"});
    EXPECT_EQ(Chosen("entities"), "Entity5");
    EXPECT_EQ(dialog->CurrentId(), made->Id());
    EXPECT_TRUE(Find<QWidget>(*dialog, "name").isEnabled());
    // The new name is selected, so typing replaces it at once.
    EXPECT_EQ(Find<QLineEdit>(*dialog, "name").selectedText(), "Entity5");
    // Placed in the view's visible area, where nothing else stands.
    EXPECT_TRUE(made->Box().left >= view.VisibleDiagramRect().left);
}

TEST_F(EntityDialogTest, RenamingResortsTheEntryAndKeepsItChosen)
{
    Open(otherId);
    // Sorted without regard to case: l, M, O, t.
    EXPECT_EQ(Entries("entities"), (QStringList{"leaf", "Mid", "Other", "top"}));
    EXPECT_EQ(Chosen("entities"), "Other");
    auto &name = Find<QLineEdit>(*dialog, "name");
    name.selectAll();
    // Each key writes the name through at once. After the last one, "able" sorts before "leaf" and
    // moves to the top.
    QTest::keyClicks(&name, "able");
    EXPECT_EQ(E(otherId).Name(), "able");
    EXPECT_EQ(Entries("entities"), (QStringList{"able", "leaf", "Mid", "top"}));
    EXPECT_EQ(Chosen("entities"), "able");
    EXPECT_EQ(dialog->CurrentId(), otherId);
    EXPECT_EQ(name.text(), "able") << "the edit is not refilled while typing";

    // Kind and comment write through at once; the comment keeps the files' line breaks.
    Click("weak");
    EXPECT_EQ(E(otherId).Kind(), EntityKind::Weak);
    Find<QPlainTextEdit>(*dialog, "comment").setPlainText(QStringLiteral("a\nb"));
    // The plain-text edit's "\n" is stored as "\r\n".
    EXPECT_EQ(E(otherId).Text(), "a\r\nb");
    // Another entry shows that entity.
    List("entities").setCurrentRow(2);
    EXPECT_EQ(name.text(), "Mid");
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "regular").isChecked());
    EXPECT_TRUE(Find<QCheckBox>(*dialog, "supertype").isChecked());
}

TEST_F(EntityDialogTest, NonSubtypesHoldAncestorsButNeverTheEntityOrItsSubtypes)
{
    Open(midId);
    EXPECT_EQ(Entries("subtypes"), QStringList{"leaf"});
    // Mid and its subtype leaf are left out, but top, Mid's own supertype, is offered.
    EXPECT_EQ(Entries("nonSubtypes"), (QStringList{"Other", "top"}));

    // "<--" makes the chosen non-subtype a subtype, both ways, even an ancestor.
    List("nonSubtypes").setCurrentRow(1);
    Click("toSubtype");
    EXPECT_TRUE(E(midId).HasSubtype(topId));
    // After this move, top is Mid's subtype while Mid is still top's subtype; the editor does not
    // refuse the loop.
    EXPECT_EQ(E(topId).Supertypes(), std::vector<Entity *>{&E(midId)});
    EXPECT_EQ(Entries("subtypes"), (QStringList{"leaf", "top"}));
    EXPECT_EQ(Entries("nonSubtypes"), QStringList{"Other"});
    EXPECT_EQ(Chosen("nonSubtypes"), "Other") << "the selection moves to the last entry";

    // "-->" takes it back, both ways.
    List("subtypes").setCurrentRow(0);
    Click("toNonSubtype");
    EXPECT_FALSE(E(midId).HasSubtype(leafId));
    EXPECT_TRUE(E(leafId).Supertypes().empty());
    EXPECT_EQ(Entries("nonSubtypes"), (QStringList{"leaf", "Other"}));
    EXPECT_EQ(Chosen("subtypes"), "top");

    // Without a choice the arrows do nothing.
    List("nonSubtypes").setCurrentRow(-1);
    const std::string before = Stored();
    Click("toSubtype");
    EXPECT_EQ(Stored(), before);
}

TEST_F(EntityDialogTest, UncheckingSupertypeUnlinksBothWaysAndCheckingStartsEmpty)
{
    Open(midId);
    // Disjoint is set first so that unchecking supertype can be seen to clear it.
    Click("disjoint");
    EXPECT_TRUE(E(midId).IsDisjoint());
    Click("supertype");
    EXPECT_FALSE(E(midId).IsSupertype());
    EXPECT_TRUE(E(midId).Subtypes().empty());
    EXPECT_TRUE(E(leafId).Supertypes().empty());
    EXPECT_TRUE(E(topId).HasSubtype(midId)) << "its own supertype keeps it";
    for (const char *name : {"subtypes", "nonSubtypes", "disjoint", "complete"})
        EXPECT_FALSE(Find<QWidget>(*dialog, name).isEnabled()) << name;
    EXPECT_FALSE(Find<QCheckBox>(*dialog, "disjoint").isChecked());

    Click("supertype");
    EXPECT_TRUE(E(midId).IsSupertype());
    EXPECT_TRUE(Entries("subtypes").isEmpty());
    // Checking it again offers every other entity, including leaf (the former subtype) and top
    // (Mid's supertype).
    EXPECT_EQ(Entries("nonSubtypes"), (QStringList{"leaf", "Other", "top"}));
}

TEST_F(EntityDialogTest, DeleteAsksAndChoosesTheNeighbour)
{
    // No: nothing changes.
    Open(topId);
    // Answers the next question box with the given button and records its text, which is empty if
    // no question came.
    auto asked = AnswerNextQuestion(QMessageBox::No);
    Click("delete");
    EXPECT_EQ(*asked,
              "Are you sure you want to delete the selected Entity and all the attached "
              "Attributes?");
    EXPECT_NE(doc.FindEntity(topId), nullptr);
    EXPECT_FALSE(doc.IsModified());

    // Yes on the last entry: the new last entry is chosen and shown, links are gone.
    asked = AnswerNextQuestion(QMessageBox::Yes);
    Click("delete");
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_EQ(doc.FindEntity(topId), nullptr);
    EXPECT_TRUE(E(midId).Supertypes().empty());
    EXPECT_EQ(Chosen("entities"), "Other");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "name").text(), "Other");

    // Safe Delete off: no question. Deleting the first entry chooses the next one.
    AppOptions().SafeDelete = false;
    List("entities").setCurrentRow(0);
    Click("delete");
    EXPECT_EQ(doc.FindEntity(leafId), nullptr);
    EXPECT_EQ(Chosen("entities"), "Mid");
    // The two deletes remove Mid and then Other. The list is left empty, with no current entity
    // and Delete disabled.
    Click("delete");
    Click("delete");
    EXPECT_TRUE(doc.GetEntities().empty());
    EXPECT_EQ(dialog->CurrentId(), -1);
    EXPECT_FALSE(Find<QWidget>(*dialog, "delete").isEnabled());
}

// However the dialog is closed, a supertype made in it gets its bar placed under its box.
TEST_F(EntityDialogTest, EveryWayOfClosingPlacesTheBarsOfNewSupertypes)
{
    // Every way a user can close the editor; each must place the bars of the supertypes made in
    // that run.
    const std::pair<const char *, std::function<void(EntityDialog &)>> ways[] = {
        {"Close", [](EntityDialog &d) { ClickControl(Find<QWidget>(d, "close")); }},
        {"Escape", [](EntityDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Enter",
         [](EntityDialog &d) { QTest::keyClick(&Find<QWidget>(d, "name"), Qt::Key_Return); }},
        {"window close", [](EntityDialog &d) { d.close(); }},
    };
    for (const auto &[way, close] : ways) {
        // A fresh entity per way, named after it, so that each close has exactly one new supertype
        // of its own.
        const int32_t id = DiagramBuilder(doc).AddEntity(way)->Id();
        Open(id);
        Click("supertype");
        ASSERT_TRUE(E(id).IsSupertype());
        // While the editor is open the bar is not yet set to be recomputed; closing is what sets
        // it.
        EXPECT_FALSE(E(id).RecomputesBar());
        close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << way;
        EXPECT_TRUE(E(id).RecomputesBar()) << way;
        EXPECT_FALSE(E(midId).RecomputesBar()) << way << ": an old supertype keeps its bar";
    }

    // A supertype made and deleted in the same run is forgotten with it.
    AppOptions().SafeDelete = false;
    // Other is made a supertype and deleted in the same run, so the closing step must not reach
    // for it; afterwards it is still gone.
    Open(otherId);
    Click("supertype");
    Click("delete");
    dialog->close();
    EXPECT_EQ(doc.FindEntity(otherId), nullptr);
}

// Opened as the program opens it: one modal run, one undo step with the editor's name.
TEST_F(EntityDialogTest, OneEditorRunIsOneUndoStep)
{
    ShowCanvas();
    const std::string before = Stored();
    bool ran = false;
    // A zero-delay timer fires inside RunEntityEditor's modal loop, once the dialog is active. A
    // failed ASSERT there only leaves the lambda, so ran stays false and the outer check fails.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<EntityDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ran = true;
        ClickControl(Find<QWidget>(*d, "new"));
        QTest::keyClicks(&Find<QWidget>(*d, "name"), "X");
        ClickControl(Find<QWidget>(*d, "supertype"));
        ClickControl(Find<QWidget>(*d, "weak"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Blocks until the script's Escape closes the editor. The whole run is then one undo step.
    RunEntityEditor(view);
    ASSERT_TRUE(ran);
    ASSERT_EQ(session.History().count(), 1);
    EXPECT_EQ(session.History().undoText(), "Entity changes");
    const Entity *made = doc.FindEntityByName("X");
    ASSERT_NE(made, nullptr);
    // The bar was measured inside the step: the repaint that follows changes nothing stored.
    EXPECT_FALSE(made->RecomputesBar());
    // The bar stands 15 below the box. For example, Y = 40 and Height = 60 give BarY = 115.
    EXPECT_EQ(made->BarY(), made->Y() + made->Height() + 15);
    const std::string after = Stored();
    // Lets the repaints run. Stored() must not change, showing that nothing was left for painting
    // to write.
    QTest::qWait(50);
    EXPECT_EQ(Stored(), after);
    // Undo restores the stored text from before the run exactly, and Redo restores it from after.
    session.Undo();
    EXPECT_EQ(Stored(), before);
    session.Redo();
    EXPECT_EQ(Stored(), after);
}

} // namespace
} // namespace norvane::test
