// The relationship editor driven through its controls.
#include "dialogs/RelationshipDialog.h"
#include "DiagramBuilder.h"
#include "EditorFixture.h"
#include "dialogs/AttributeDialog.h"
#include "dialogs/EditorStep.h"
#include "document/DiagramEdits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUndoStack>

namespace norvane::test {
namespace {

// Builds three entities and three relationships: owns from alpha to Beta with both ends marked and
// a two-line comment, Holds with only end 1 on Beta, and keeps with no ends. Together they give
// the checked, open and shut radio states the tests compare.
class RelationshipDialogTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        DiagramBuilder build(doc);
        Entity *alpha = build.AddEntity("alpha");
        Entity *beta = build.AddEntity("Beta");
        build.AddEntity("Gamma");
        Relationship *owns = build.AddRelationship("owns", alpha, beta);
        DiagramBuilder::SetEnd(owns, 1, Cardinality::One, Participation::Optional);
        DiagramBuilder::SetEnd(owns, 2, Cardinality::Many, Participation::Mandatory);
        // Stored with CRLF; the comment box is expected to show it with a plain newline.
        DiagramEdits(doc).SetText(*owns, "first line\r\nsecond line");
        build.AddRelationship("Holds", beta, nullptr, RelationshipKind::Identifying);
        build.AddRelationship("keeps", nullptr, nullptr);
        // Ids are kept and looked up again through the document on each use, so no test holds a
        // pointer across a delete or an undo.
        alphaId = alpha->Id();
        betaId = beta->Id();
        ownsId = owns->Id();
        // Cleared after building, so a test can tell whether the dialog itself marked the document
        // modified.
        doc.SetModifiedFlag(false);
        dialogOwner = std::make_unique<RelationshipDialog>(view);
    }

    // Exact, case-sensitive match on the name; -1 when no relationship has it.
    int32_t IdOf(const std::string &name) const
    {
        for (const Relationship *r : doc.GetRelationships()) {
            if (r->Name() == name)
                return r->Id();
        }
        return -1;
    }

    QListWidget &List() { return Find<QListWidget>(Dialog(), "relationships"); }
    QLineEdit &Name() { return Find<QLineEdit>(Dialog(), "name"); }
    // A which of 1 picks end 1; any other value picks end 2.
    QComboBox &EntityList(int which)
    {
        return Find<QComboBox>(Dialog(), which == 1 ? "end1.entity" : "end2.entity");
    }
    QRadioButton &Radio(int which, const char *mark)
    {
        // For example, Radio(2, "one") finds the widget named "end2.one".
        const std::string name = "end" + std::to_string(which) + "." + mark;
        return Find<QRadioButton>(Dialog(), name.c_str());
    }
    QStringList Entries() const
    {
        QStringList texts;
        const auto &list = Find<QListWidget>(Dialog(), "relationships");
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    // Which of One, Many, Mandatory, Optional of an end are checked, and which enabled.
    std::string Marks(int which)
    {
        // One character per radio, in the order one, many, mandatory, optional: 'x' checked, '.'
        // enabled but unchecked, '-' disabled. So "x..x" means One and Optional are checked and
        // the other two are open.
        std::string marks;
        for (const char *mark : {"one", "many", "mandatory", "optional"}) {
            QRadioButton &radio = Radio(which, mark);
            marks += radio.isChecked() ? 'x' : radio.isEnabled() ? '.' : '-';
        }
        return marks;
    }
    // Dereferences the lookup directly, so it is only used while owns still exists.
    Relationship &Owns() { return *doc.FindRelationship(ownsId); }

    std::unique_ptr<RelationshipDialog> dialogOwner;
    RelationshipDialog &Dialog() const { return *dialogOwner; }
    int32_t alphaId = -1, betaId = -1, ownsId = -1;
};

TEST_F(RelationshipDialogTest, FromTheMenuNothingIsChosenAndOnlyListNewAndCloseWork)
{
    // Expected in case-insensitive order, so "Holds" comes before "keeps" and "owns".
    EXPECT_EQ(Entries(), (QStringList{"Holds", "keeps", "owns"}));
    EXPECT_EQ(List().currentRow(), -1);
    EXPECT_EQ(Dialog().Current(), nullptr);
    for (const char *name : {"name",
                             "regular",
                             "identifying",
                             "comment",
                             "end1.entity",
                             "end2.entity",
                             "delete",
                             "attributes"})
        EXPECT_FALSE(Find<QWidget>(Dialog(), name).isEnabled()) << name;
    for (const char *name : {"relationships", "new", "close"})
        EXPECT_TRUE(Find<QWidget>(Dialog(), name).isEnabled()) << name;
    EXPECT_EQ(Marks(1), "----");
    EXPECT_EQ(Marks(2), "----");
    // "-None-" sorts with the names, before all of them.
    QComboBox &end1 = EntityList(1);
    // Four items, "-None-" and the three entities; only the first three are compared.
    ASSERT_EQ(end1.count(), 4);
    EXPECT_EQ(end1.itemText(0), "-None-");
    EXPECT_EQ(end1.itemText(1), "alpha");
    EXPECT_EQ(end1.itemText(2), "Beta");
    EXPECT_EQ(end1.currentText(), "-None-");
}

TEST_F(RelationshipDialogTest, ChoosingARelationshipShowsItWithoutChangingIt)
{
    const std::string before = Stored();
    Dialog().SetStart(ownsId);
    EXPECT_EQ(List().currentItem()->text(), "owns");
    EXPECT_EQ(Name().text(), "owns");
    EXPECT_EQ(Name().selectedText(), "owns");
    EXPECT_EQ(Dialog().focusWidget(), &Name());
    EXPECT_TRUE(Find<QRadioButton>(Dialog(), "regular").isChecked());
    EXPECT_EQ(Find<QPlainTextEdit>(Dialog(), "comment").toPlainText(), "first line\nsecond line");
    EXPECT_EQ(EntityList(1).currentText(), "alpha");
    EXPECT_EQ(EntityList(2).currentText(), "Beta");
    // End 1 is One and Optional, end 2 Many and Mandatory, as SetEnd set them in SetUp.
    EXPECT_EQ(Marks(1), "x..x");
    EXPECT_EQ(Marks(2), ".xx.");

    // Another relationship from the list: an identifying one with one end and no marks.
    List().setCurrentRow(0);
    EXPECT_EQ(Name().text(), "Holds");
    EXPECT_TRUE(Find<QRadioButton>(Dialog(), "identifying").isChecked());
    EXPECT_FALSE(Find<QRadioButton>(Dialog(), "regular").isChecked());
    EXPECT_EQ(EntityList(1).currentText(), "Beta");
    EXPECT_EQ(EntityList(2).currentText(), "-None-");
    // Beta sits on end 1 with no marks set, so all four radios are open and none checked; end 2
    // has no entity, so all four are shut.
    EXPECT_EQ(Marks(1), "....");
    EXPECT_EQ(Marks(2), "----");
    EXPECT_EQ(Dialog().focusWidget(), &Name());

    // Only looking stores nothing and marks nothing.
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RelationshipDialogTest, EveryControlWritesAtOnceAndTheRunUndoesInOneStep)
{
    // The EditorStep scope gathers every edit made inside the braces into one history entry;
    // leaving the braces ends the step before the history is checked.
    ShowCanvas();
    Dialog().show();
    const std::string before = Stored();
    {
        EditorStep step(view, QStringLiteral("Relationship changes"));
        Dialog().SetStart(ownsId);

        // Renamed at each keystroke; the entry moves to its sorted place and stays chosen.
        Name().selectAll();
        QTest::keyClicks(&Name(), "ab");
        EXPECT_EQ(Owns().Name(), "ab");
        // "ab" sorts before "Holds" without regard to case, so the chosen entry moves to the top.
        EXPECT_EQ(Entries(), (QStringList{"ab", "Holds", "keeps"}));
        EXPECT_EQ(List().currentItem()->text(), "ab");
        QTest::keyClicks(&Name(), "z");
        EXPECT_EQ(Owns().Name(), "abz");
        EXPECT_EQ(Entries(), (QStringList{"abz", "Holds", "keeps"}));

        Find<QRadioButton>(Dialog(), "identifying").click();
        EXPECT_EQ(Owns().Kind(), RelationshipKind::Identifying);

        auto &comment = Find<QPlainTextEdit>(Dialog(), "comment");
        comment.setPlainText(QStringLiteral("one\ntwo"));
        // The newline typed in the box is stored as CRLF, the reverse of the conversion seen in
        // SetUp.
        EXPECT_EQ(Owns().Text(), "one\r\ntwo");

        // "-None-" takes end 2's entity and marks away and shuts its radios.
        EntityList(2).setCurrentIndex(EntityList(2).findText("-None-"));
        EXPECT_EQ(Owns().End2().entity, nullptr);
        EXPECT_EQ(Owns().End2().cardinality, 0);
        EXPECT_EQ(Owns().End2().participation, 0);
        EXPECT_EQ(Marks(2), "----");
        // An entity for an end without one opens its radios, none checked.
        EntityList(2).setCurrentIndex(EntityList(2).findText("Gamma"));
        EXPECT_EQ(Owns().End2().entity->Name(), "Gamma");
        EXPECT_EQ(Marks(2), "....");

        Radio(1, "many").click();
        Radio(1, "mandatory").click();
        Radio(2, "one").click();
        Radio(2, "optional").click();
        EXPECT_EQ(Marks(1), ".xx.");
        EXPECT_EQ(Marks(2), "x..x");
        // The numbers the test expects for the marks: One is 1 and Many 2, Mandatory 1 and
        // Optional 2.
        EXPECT_EQ(Owns().End1().cardinality, 2);
        EXPECT_EQ(Owns().End1().participation, 1);
        EXPECT_EQ(Owns().End2().cardinality, 1);
        EXPECT_EQ(Owns().End2().participation, 2);
        // Gamma now has one relationship, and Beta keeps only Holds because owns no longer reaches
        // it.
        EXPECT_EQ(doc.FindEntityByName("Gamma")->Relationships().size(), 1u);
        EXPECT_TRUE(doc.FindEntity(betaId)->Relationships().size() == 1);
    }
    // A single entry: the step gathered every change, and undoing it restores the stored state
    // from before the run.
    ASSERT_EQ(session.History().count(), 1);
    EXPECT_EQ(session.History().undoText(), "Relationship changes");
    session.Undo();
    EXPECT_EQ(Stored(), before);
}

TEST_F(RelationshipDialogTest, AttributesOpensTheAttributeEditorForTheCurrentRelationship)
{
    Dialog().show();
    // The step stays open across the modal run, so the attribute editor's change joins it and the
    // history is still empty afterwards.
    EditorStep step(view, QStringLiteral("Relationship changes"));
    Dialog().SetStart(ownsId);
    // -2 differs from both -1 and any real id, so an unrun handler shows up as a mismatch.
    int32_t owner = -2;
    // Records which owner the attribute editor was opened for, adds one attribute with New and
    // closes; ran tells whether the handler ran at all.
    auto ran = OnNextModal<AttributeDialog>([&owner](AttributeDialog &d) {
        owner = d.OwnerId();
        Find<QPushButton>(d, "new").click();
        Find<QPushButton>(d, "close").click();
    });
    QTest::mouseClick(&Find<QPushButton>(Dialog(), "attributes"), Qt::LeftButton);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(owner, ownsId);
    EXPECT_EQ(Owns().Attributes().size(), 1u);
    // The attribute editor's changes belong to the relationship editor's step.
    EXPECT_EQ(session.History().count(), 0);
}

TEST_F(RelationshipDialogTest, NewMakesAnEmptyRelationshipAndChoosesIt)
{
    Dialog().show();
    QTest::mouseClick(&Find<QPushButton>(Dialog(), "new"), Qt::LeftButton);
    ASSERT_NE(Dialog().Current(), nullptr);
    // The expected default name follows the three relationships already present.
    EXPECT_EQ(Dialog().Current()->Name(), "Relationship4");
    EXPECT_EQ(List().currentItem()->text(), "Relationship4");
    EXPECT_EQ(Name().text(), "Relationship4");
    EXPECT_TRUE(Name().isEnabled());
    EXPECT_TRUE(Find<QRadioButton>(Dialog(), "regular").isChecked());
    EXPECT_EQ(EntityList(1).currentText(), "-None-");
    EXPECT_EQ(EntityList(2).currentText(), "-None-");
    EXPECT_EQ(Marks(1), "----");
    EXPECT_EQ(Marks(2), "----");
    EXPECT_EQ(doc.GetRelationships().size(), 4u);
}

// Delete: with Safe Delete on the question decides; the entry that follows (or the new last
// entry) becomes current.
struct DeleteCase
{
    // When false, no question is expected and the answer is never used.
    bool safeDelete;
    QMessageBox::StandardButton answer;
    // Name chosen before Delete; entriesAfter and currentAfter give the list and the chosen name
    // expected afterwards.
    const char *start;
    QStringList entriesAfter;
    const char *currentAfter;
};

class RelationshipDeleteTest : public RelationshipDialogTest,
                               public ::testing::WithParamInterface<DeleteCase>
{};

TEST_P(RelationshipDeleteTest, AsksWhileSafeDeleteIsOnAndChoosesTheNeighbour)
{
    const DeleteCase &c = GetParam();
    Dialog().show();
    AppOptions().SafeDelete = c.safeDelete;
    Dialog().SetStart(IdOf(c.start));
    const std::string before = Stored();
    // Receives the question's text, staying empty when no question appears.
    auto asked = AnswerNextQuestion(c.answer);
    Find<QPushButton>(Dialog(), "delete").click();
    EXPECT_EQ(*asked,
              c.safeDelete ? "Are you sure you want to delete the selected Relationship and all "
                             "the attached Attributes?"
                           : "");
    EXPECT_EQ(Entries(), c.entriesAfter);
    EXPECT_EQ(List().currentItem()->text(), c.currentAfter);
    EXPECT_EQ(Name().text(), c.currentAfter);
    // Dialog().Current() must point at the same object the document finds under the chosen name.
    EXPECT_EQ(Dialog().Current(), doc.FindRelationship(IdOf(c.currentAfter)));
    EXPECT_EQ(doc.GetRelationships().size(), static_cast<size_t>(c.entriesAfter.size()));
    // Only a No answer must leave the stored diagram and the modified flag as they were.
    if (c.answer == QMessageBox::No) {
        EXPECT_EQ(Stored(), before);
        EXPECT_FALSE(doc.IsModified());
    }
}

// No keeps all three entries. Deleting keeps chooses owns, the entry that followed it. Deleting
// owns, the last entry, chooses the new last entry, keeps. Holds goes without a question when Safe
// Delete is off.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RelationshipDeleteTest,
    ::testing::Values(
        DeleteCase{true, QMessageBox::No, "keeps", {"Holds", "keeps", "owns"}, "keeps"},
        DeleteCase{true, QMessageBox::Yes, "keeps", {"Holds", "owns"}, "owns"},
        DeleteCase{true, QMessageBox::Yes, "owns", {"Holds", "keeps"}, "keeps"},
        DeleteCase{false, QMessageBox::Yes, "Holds", {"keeps", "owns"}, "keeps"}));

TEST_F(RelationshipDialogTest, DeletingTheLastRelationshipLeavesTheFieldsDisabled)
{
    AppOptions().SafeDelete = false;
    // Row 0 is chosen before each Delete, so the three relationships go one by one from the top.
    for (int i = 0; i < 3; ++i) {
        List().setCurrentRow(0);
        Find<QPushButton>(Dialog(), "delete").click();
    }
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(Dialog().Current(), nullptr);
    EXPECT_FALSE(Name().isEnabled());
    EXPECT_TRUE(Name().text().isEmpty());
    EXPECT_FALSE(Find<QWidget>(Dialog(), "delete").isEnabled());
    EXPECT_EQ(Marks(1), "----");
    EXPECT_TRUE(doc.GetRelationships().empty());
    // Deleting every relationship leaves all three entities in place.
    EXPECT_EQ(doc.GetEntities().size(), 3u);
}

} // namespace
} // namespace norvane::test
