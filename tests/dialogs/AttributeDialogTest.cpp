// The attribute editor driven through its controls.
#include "dialogs/AttributeDialog.h"
#include "ClickControl.h"
#include "DiagramBuilder.h"
#include "EditorFixture.h"
#include "dialogs/ItemEditors.h"
#include "document/DiagramEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QUndoStack>

namespace norvane::test {
namespace {

// Builds one shared diagram for every test and opens a fresh AttributeDialog on demand. The id
// fields let each test look the built objects up again through doc, and the helpers find the
// dialog's controls by object name.
class AttributeDialogTest : public EditorFixture
{
protected:
    // Person (name, Age as its key) and Car, joined by "owns" whose end 1 is fixed at Person;
    // "owns" has the attribute "since", which stores a key flag.
    void SetUp() override
    {
        EditorFixture::SetUp();
        DiagramBuilder build(doc);
        Entity *person = build.AddEntity("Person");
        Entity *car = build.AddEntity("Car");
        nameId = build.AddAttribute(person, "name")->Id();
        ageId = build.AddAttribute(person, "Age", true, DataType::Integer)->Id();
        Relationship *owns = build.AddRelationship("owns", person, car);
        owns->SetFixed(1, true);
        Attribute *since = build.AddAttribute(owns, "since");
        since->SetPrimaryKey(true);
        personId = person->Id();
        carId = car->Id();
        ownsId = owns->Id();
        sinceId = since->Id();
        // Clearing the flag after building lets tests check that just showing an attribute leaves
        // the document unmodified.
        doc.SetModifiedFlag(false);
    }

    // Both ids at -1 open the dialog as the menu does, with no owner or attribute chosen.
    // Assigning the unique_ptr destroys any dialog an earlier Open made.
    AttributeDialog &Open(int32_t ownerId = -1, int32_t attributeId = -1)
    {
        dialog = std::make_unique<AttributeDialog>(view);
        dialog->SetStart(ownerId, attributeId);
        dialog->show();
        return *dialog;
    }
    template<typename T = QWidget>
    T &W(const char *name)
    {
        // Find throws runtime_error when no control carries that object name, so a renamed control
        // fails the test instead of being skipped.
        return Find<T>(*dialog, name);
    }
    QStringList Entries()
    {
        QStringList texts;
        // Entries reads the list in its display order, which the tests expect sorted: Person's
        // list is "Age", then "name".
        for (int i = 0; i < W<QListWidget>("attributes").count(); ++i)
            texts << W<QListWidget>("attributes").item(i)->text();
        return texts;
    }
    QString Chosen()
    {
        const QListWidgetItem *item = W<QListWidget>("attributes").currentItem();
        // Returns an empty string both when there is no current item and when the current item is
        // not selected, as after setCurrentRow(-1).
        return item && item->isSelected() ? item->text() : QString();
    }
    void Click(const char *name) { ClickControl(W(name)); }
    void ChooseType(const char *box, DataType type)
    {
        auto &combo = W<QComboBox>(box);
        // The combo items carry the DataType code as data. A type the box does not offer gives
        // findData -1, and setCurrentIndex(-1) then clears the choice.
        combo.setCurrentIndex(combo.findData(static_cast<int>(type)));
    }
    // Dereferences without a check, so it is only called with ids of attributes that still exist.
    Attribute &A(int32_t id) { return *doc.FindAttribute(id); }

    std::unique_ptr<AttributeDialog> dialog;
    // -1 marks an id that SetUp has not filled.
    int32_t personId = -1, carId = -1, ownsId = -1, nameId = -1, ageId = -1, sinceId = -1;
};

TEST_F(AttributeDialogTest, FromTheMenuNoOwnerIsChosenAndNothingCanBeMadeOrDeleted)
{
    Open();
    auto &owners = W<QComboBox>("owner");
    // An index of -1 means the owner box starts with nothing chosen.
    EXPECT_EQ(owners.currentIndex(), -1);
    QStringList names;
    for (int i = 0; i < owners.count(); ++i)
        names << owners.itemText(i);
    // Entities and relationships share one sorted owner list.
    EXPECT_EQ(names, (QStringList{"Car", "owns", "Person"}));
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_TRUE(W<QLabel>("ownerCaption").text().isEmpty());
    for (const char *name :
         {"new", "delete", "name", "primaryKey", "allowNull", "dataType", "comment"})
        EXPECT_FALSE(W(name).isEnabled()) << name;
    for (const char *name : {"width", "length", "elementType"})
        EXPECT_TRUE(W(name).isHidden()) << name;

    // Both type lists offer NO DATATYPE to ARRAY in code order.
    EXPECT_EQ(W<QComboBox>("dataType").count(), 26);
    EXPECT_EQ(W<QComboBox>("elementType").itemText(25), "ARRAY");

    owners.setCurrentIndex(owners.findText("Person"));
    // The caption is the owner's kind and name on two lines.
    EXPECT_EQ(W<QLabel>("ownerCaption").text(), "Attributes of Entity\nPerson");
    EXPECT_EQ(Entries(), (QStringList{"Age", "name"}));
    EXPECT_TRUE(W("new").isEnabled());
    // Delete needs a chosen attribute, and choosing an owner chooses none.
    EXPECT_FALSE(W("delete").isEnabled());
}

// What each data type shows and what choosing it keeps or empties in the attribute.
TEST_F(AttributeDialogTest, SizeFieldsFollowTheDataType)
{
    // A size an INTEGER does not use, as a file may carry it: showing the attribute hides the
    // field and leaves the stored text alone.
    DiagramEdits(doc).SetLength(A(ageId), "10");
    // Clearing the flag again means the check below sees only what opening the dialog does.
    doc.SetModifiedFlag(false);
    const std::string before = Stored();
    Open(personId, ageId);
    EXPECT_TRUE(W("length").isHidden());
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(doc.IsModified());

    // The last row is "name", since "Age" sorts first.
    W<QListWidget>("attributes").setCurrentRow(W<QListWidget>("attributes").count() - 1);
    ASSERT_EQ(dialog->CurrentId(), nameId);
    ChooseType("dataType", DataType::Decimal);
    EXPECT_FALSE(W("width").isHidden());
    EXPECT_FALSE(W("length").isHidden());
    EXPECT_TRUE(W("elementType").isHidden());
    const auto captions = dialog->findChildren<QLabel *>();
    QStringList shown;
    for (const QLabel *l : captions) {
        // Only captions with a buddy, shown, inside a group box are counted; these are the size
        // fields' captions, which read Precision and Scale for DECIMAL.
        if (l->buddy() && l->isVisible() && l->parentWidget()->inherits("QGroupBox"))
            shown << l->text();
    }
    EXPECT_EQ(shown, (QStringList{"Precision", "Scale"}));
    // keyClicks appends to the empty fields, and each keystroke writes straight into the attribute
    // with no OK step.
    QTest::keyClicks(&W("width"), "10");
    QTest::keyClicks(&W("length"), "2");
    EXPECT_EQ(A(nameId).Width(), "10");
    EXPECT_EQ(A(nameId).Length(), "2");

    // VARCHAR hides the first field, keeps the length and empties the width.
    ChooseType("dataType", DataType::Varchar);
    EXPECT_EQ(A(nameId).DataTypeCode(), static_cast<int>(DataType::Varchar));
    EXPECT_TRUE(W("width").isHidden());
    EXPECT_FALSE(W("length").isHidden());
    // Traced: DECIMAL with width "10" and length "2" becomes VARCHAR with width "" and length "2",
    // and the field still shows "2".
    EXPECT_EQ(A(nameId).Width(), "");
    EXPECT_EQ(A(nameId).Length(), "2");
    EXPECT_EQ(W<QLineEdit>("length").text(), "2");

    // ARRAY adds the element type; INTEGER empties every size and the element type.
    ChooseType("dataType", DataType::Array);
    EXPECT_FALSE(W("elementType").isHidden());
    ChooseType("elementType", DataType::Char);
    EXPECT_EQ(A(nameId).ElementType(), static_cast<int>(DataType::Char));
    ChooseType("dataType", DataType::Integer);
    for (const char *name : {"width", "length", "elementType"})
        EXPECT_TRUE(W(name).isHidden()) << name;
    EXPECT_EQ(A(nameId).Length(), "");
    // Choosing INTEGER drops the CHAR element type, leaving code 0.
    EXPECT_EQ(A(nameId).ElementType(), 0);
    EXPECT_EQ(W<QLineEdit>("length").text(), "");
}

TEST_F(AttributeDialogTest, ARelationshipAttributeShowsNoKeyAndKeepsWhatItStores)
{
    Open(ownsId, sinceId);
    EXPECT_EQ(W<QLabel>("ownerCaption").text(), "Attributes of Relationship\nowns");
    EXPECT_EQ(Chosen(), "since");
    EXPECT_FALSE(W("primaryKey").isEnabled());
    // The key box is disabled and unchecked for a relationship attribute, yet the stored flag
    // stays true, as checked next.
    EXPECT_FALSE(W<QCheckBox>("primaryKey").isChecked());
    EXPECT_TRUE(W("allowNull").isEnabled());
    EXPECT_TRUE(A(sinceId).IsPrimaryKey());
    EXPECT_FALSE(doc.IsModified()) << "showing an attribute is no change";

    // An entity's attribute shows and sets its key.
    W<QComboBox>("owner").setCurrentIndex(W<QComboBox>("owner").findText("Person"));
    // Row 0 is "Age", Person's key.
    W<QListWidget>("attributes").setCurrentRow(0);
    EXPECT_TRUE(W<QCheckBox>("primaryKey").isChecked());
    // ClickControl hits the indicator, so this toggles the stored key off.
    Click("primaryKey");
    EXPECT_FALSE(A(ageId).IsPrimaryKey());
    Click("allowNull");
    EXPECT_TRUE(A(ageId).AllowsNull());
}

TEST_F(AttributeDialogTest, RenamingResortsTheEntryAndKeepsItChosen)
{
    Open(personId, nameId);
    // Opening selects the name text, so typing "ABC" replaces "name" instead of appending.
    EXPECT_EQ(W<QLineEdit>("name").selectedText(), "name");
    QTest::keyClicks(&W("name"), "ABC");
    EXPECT_EQ(A(nameId).Name(), "ABC");
    // The rename re-sorts the list: "ABC" now comes before "Age", and it stays chosen.
    EXPECT_EQ(Entries(), (QStringList{"ABC", "Age"}));
    EXPECT_EQ(Chosen(), "ABC");
    W<QPlainTextEdit>("comment").setPlainText(QStringLiteral("x\ny"));
    // Newlines typed in the comment are stored as CRLF.
    EXPECT_EQ(A(nameId).Text(), "x\r\ny");

    // Another owner's list shows while the fields keep editing the current attribute; a
    // rename then adds nothing to that list.
    W<QComboBox>("owner").setCurrentIndex(W<QComboBox>("owner").findText("owns"));
    EXPECT_EQ(Entries(), QStringList{"since"});
    EXPECT_EQ(dialog->CurrentId(), nameId);
    // The fields still edit nameId, so "D" is appended to "ABC". The rename must not insert an
    // entry into the owns list.
    QTest::keyClicks(&W("name"), "D");
    EXPECT_EQ(A(nameId).Name(), "ABCD");
    EXPECT_EQ(Entries(), QStringList{"since"});
}

TEST_F(AttributeDialogTest, DeleteAsksAndChoosesTheEntryBefore)
{
    Open(personId, nameId);
    // The answer is armed before the click because the modal question blocks Click; the poll timer
    // answers Yes and records the text.
    auto asked = AnswerNextQuestion(QMessageBox::Yes);
    Click("delete");
    EXPECT_EQ(*asked, "Are you sure you want to delete the selected Attribute?");
    EXPECT_EQ(doc.FindAttribute(nameId), nullptr);
    EXPECT_EQ(doc.FindEntity(personId)->Attributes().size(), 1u);
    // Deleting "name" at row 1 chooses the entry before it, "Age" at row 0.
    EXPECT_EQ(Chosen(), "Age");
    EXPECT_EQ(dialog->CurrentId(), ageId);
    // Deleting an attribute changes Person's box size, which releases the fixed end 1 of owns.
    EXPECT_FALSE(doc.FindRelationship(ownsId)->End1().fixed) << "the box changed size";

    // With SafeDelete off no question is asked; the earlier poll timer has already deleted itself.
    AppOptions().SafeDelete = false;
    Click("delete");
    EXPECT_TRUE(doc.FindEntity(personId)->Attributes().empty());
    // With no attributes left nothing is current, so only New stays enabled.
    EXPECT_EQ(dialog->CurrentId(), -1);
    for (const char *name : {"delete", "name", "primaryKey", "allowNull", "dataType", "comment"})
        EXPECT_FALSE(W(name).isEnabled()) << name;
    EXPECT_TRUE(W("new").isEnabled());
}

// With another owner's list showing, Delete removes the current attribute and leaves that list
// whole: no entry of a living attribute goes.
TEST_F(AttributeDialogTest, DeletingWhileAnotherOwnerIsListedKeepsThatList)
{
    AppOptions().SafeDelete = false;
    Open(personId, nameId);
    W<QComboBox>("owner").setCurrentIndex(W<QComboBox>("owner").findText("owns"));
    // Clearing the selection shows that Delete acts on CurrentId, not on the listed "since".
    W<QListWidget>("attributes").setCurrentRow(-1);
    Click("delete");
    EXPECT_EQ(doc.FindAttribute(nameId), nullptr);
    EXPECT_EQ(Entries(), QStringList{"since"});
    EXPECT_EQ(dialog->CurrentId(), -1);
}

TEST_F(AttributeDialogTest, NewAttributeJoinsItsOwnerAndReleasesFixedEnds)
{
    Open(personId);
    Click("new");
    const auto &attributes = doc.FindEntity(personId)->Attributes();
    ASSERT_EQ(attributes.size(), 3u);
    const Attribute *made = attributes.back();
    // In both cases shown the default name is the owner's attribute count plus one: Person goes
    // from 2 to "Attribute3", owns from 1 to "Attribute2".
    EXPECT_EQ(made->Name(), "Attribute3");
    EXPECT_EQ(made->Owner(), doc.FindEntity(personId));
    EXPECT_EQ(dialog->CurrentId(), made->Id());
    EXPECT_EQ(Chosen(), "Attribute3");
    EXPECT_EQ(W<QLineEdit>("name").selectedText(), "Attribute3");
    // Adding an attribute also releases the fixed end.
    EXPECT_FALSE(doc.FindRelationship(ownsId)->End1().fixed);

    // A relationship numbers its own attributes.
    W<QComboBox>("owner").setCurrentIndex(W<QComboBox>("owner").findText("owns"));
    Click("new");
    EXPECT_EQ(doc.FindRelationship(ownsId)->Attributes().back()->Name(), "Attribute2");
}

TEST_F(AttributeDialogTest, OneEditorRunIsOneUndoStep)
{
    // Showing and laying out the canvas first means the later repaint has nothing new to measure.
    ShowCanvas();
    const std::string before = Stored();
    bool ran = false;
    // A zero timeout runs once RunAttributeEditor's modal loop is spinning. An ASSERT inside the
    // lambda only leaves the lambda, so ran is checked afterwards.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<AttributeDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ran = true;
        ClickControl(Find<QWidget>(*d, "new"));
        ClickControl(Find<QWidget>(*d, "primaryKey"));
        // Escape closes the dialog, but the edits made before it remain.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    RunAttributeEditor(view, personId);
    ASSERT_TRUE(ran);
    // New plus the key toggle in one run are recorded as a single "Attribute changes" step.
    ASSERT_EQ(session.History().count(), 1);
    EXPECT_EQ(session.History().undoText(), "Attribute changes");
    const std::string after = Stored();
    // The wait lets a repaint run, which must not change the stored bytes.
    QTest::qWait(50);
    EXPECT_EQ(Stored(), after) << "the repaint measures nothing new";
    // One undo restores the exact bytes and Person's two attributes.
    session.Undo();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(doc.FindEntity(personId)->Attributes().size(), 2u);
}

} // namespace
} // namespace norvane::test
