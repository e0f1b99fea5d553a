// The editors as the program opens them: from the Insert commands and by double clicks, and a
// small design made with nothing but the editors, stored and checked.
#include "ClickControl.h"
#include "HeadlessRun.h"
#include "ModelFixture.h"
#include "Screenshot.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "dialogs/AttributeDialog.h"
#include "dialogs/EntityDialog.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/Entity.h"
#include "model/Relationship.h"
#include "platform/qt/DiagramFileIO.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace norvane::test {
namespace {

// Looks up a child control by object name and type and throws when there is none, so a renamed or
// missing control fails the test at the lookup with its name in the message. Control defaults to
// QWidget for callers that only need to click or focus it.
template<typename Control = QWidget>
Control &Get(const QWidget &dialog, const char *name)
{
    auto *control = dialog.findChild<Control *>(QLatin1String(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

void Click(const QWidget &dialog, const char *name)
{
    ClickControl(Get(dialog, name));
}

// Selecting all first makes the typed keys replace the editor's default name instead of being
// appended to it. Typing key by key sends the edit the same signals a user's typing does.
void Type(const QWidget &dialog, const char *name, const char *text)
{
    auto &edit = Get<QLineEdit>(dialog, name);
    edit.selectAll();
    QTest::keyClicks(&edit, QLatin1String(text));
}

// The match must be exact and unique. ASSERT_EQ in a void helper returns from the helper only, so
// with zero or several matches nothing is chosen and the caller carries on with the old choice.
void Choose(const QWidget &dialog, const char *list, const QString &text)
{
    auto &widget = Get<QListWidget>(dialog, list);
    const auto found = widget.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    widget.setCurrentItem(found.front());
}

// Runs script on the modal dialog of type Dialog that the next action opens; true once it ran.
template<typename Dialog>
std::shared_ptr<bool> WhenOpen(std::function<void(Dialog &)> script)
{
    // The flag is shared by the caller and the timer lambda, so it outlives this function and can
    // be read after the modal run has returned.
    auto ran = std::make_shared<bool>(false);
    // The opening call blocks in the modal dialog's own event loop, so the dialog can only be
    // driven from events delivered inside that loop; the 10 ms poll is such an event. Parenting
    // the timer to the application keeps it alive after the caller's scope ends.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ran, script] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is up, or while another modal widget is active, find
        // no visible Dialog and wait for the next tick.
        if (!dialog || !dialog->isVisible())
            return;
        // Deletion waits for the event loop, so on its own it would not stop the ticks. Stopping
        // before the script runs keeps a nested modal run that the script starts from delivering
        // more ticks and running the script a second time.
        poll->deleteLater();
        poll->stop();
        *ran = true;
        // The script runs inside the dialog's event loop. Closing the dialog from the script ends
        // the modal run and lets the opening call return.
        script(*dialog);
    });
    poll->start(10);
    return ran;
}

// Fixture with the main window shown and one new document window open in it, so editors can be
// opened through the view and the frame's commands as a user would open them.
class EditorsInProgramTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        frame.show();
        frame.activateWindow();
        // Key clicks and double clicks go to an exposed, active window; input sent before the
        // window is exposed could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        child = frame.NewDocument();
        ASSERT_NE(child, nullptr);
        // The short wait lets pending layout and paint events finish before tests read positions
        // and scroll offsets.
        QTest::qWait(20);
    }
    void TearDown() override
    {
        // A test that closes the document itself sets child to null, so this close runs only once.
        // The session is marked saved first so that the close goes through despite the test's
        // edits.
        if (child) {
            child->Session().Saved(QString());
            child->CloseAsked();
        }
        ModelFixture::TearDown();
    }

    NorvaneView &View() { return child->View(); }
    NorvaneDoc &Doc() { return child->Doc(); }
    // Converts a diagram point to viewport coordinates by subtracting the view's scroll offsets.
    // For example, a centre at (300, 200) in a view scrolled by (100, 0) is clicked at (200, 200).
    QPoint ViewPoint(Point p) const
    {
        return {p.x - child->View().ScrollOffsetX(), p.y - child->View().ScrollOffsetY()};
    }

    MainFrame frame;
    // Points to the document window made in SetUp; it is set to null by any test that closes that
    // window.
    ChildFrame *child = nullptr;
};

// Adds an attribute to the owner the attribute editor lists.
void AddAttribute(AttributeDialog &d, const char *name, DataType type)
{
    // New adds an attribute and puts its default name in the edit, which Type then replaces. One
    // click on primaryKey turns the key on for the fresh attribute, as IsPrimaryKey on the stored
    // file confirms.
    Click(d, "new");
    Type(d, "name", name);
    Click(d, "primaryKey");
    auto &types = Get<QComboBox>(d, "dataType");
    // Finds the item by the enum's integer code rather than by its row, so the order of types in
    // the combo does not matter. DataTypeCode() is later compared against the same code.
    types.setCurrentIndex(types.findData(static_cast<int>(type)));
}

TEST_F(EditorsInProgramTest, ADesignMadeOnlyWithTheEditorsIsStoredAndChecked)
{
    // Armed before Shift+E below, because the call that opens the editor returns only after the
    // script has closed it.
    auto ran = WhenOpen<EntityDialog>([&](EntityDialog &d) {
        // Two entities, the second weak, each with a key attribute.
        Click(d, "new");
        Type(d, "name", "Customer");
        // The attribute editor is modal over the entity editor, so it needs its own poll. That
        // poll is started from inside the entity editor's loop and ticks there.
        auto nested = WhenOpen<AttributeDialog>([](AttributeDialog &a) {
            AddAttribute(a, "id", DataType::Integer);
            // Escape closes the editor but keeps the added attribute: the stored file still holds
            // "id" as a key.
            QTest::keyClick(&a, Qt::Key_Escape);
        });
        Click(d, "attributes");
        EXPECT_TRUE(*nested);

        Click(d, "new");
        Type(d, "name", "Order");
        // No identifying relationship is ever made, so marking Order weak produces the checker's
        // one consistency error.
        Click(d, "weak");
        nested = WhenOpen<AttributeDialog>([&](AttributeDialog &a) {
            AddAttribute(a, "number", DataType::Decimal);
            // Width 8 and length 2 come back from the file as the strings "8" and "2" and appear
            // in the summary as "Length=2 Width=8".
            QTest::keyClicks(&Get(a, "width"), "8");
            QTest::keyClicks(&Get(a, "length"), "2");
            SaveScreenshot(a, "attribute-editor-decimal.png");
            Click(a, "close");
        });
        Click(d, "attributes");
        EXPECT_TRUE(*nested);

        // A supertype with two subtypes.
        Click(d, "new");
        Type(d, "name", "Employee");
        // New is clicked again straight away, so Employee gets no attribute and the checker
        // reports it has no primary key.
        Click(d, "new");
        Type(d, "name", "Person");
        Click(d, "supertype");
        Choose(d, "nonSubtypes", QStringLiteral("Customer"));
        // Each Choose and toSubtype pair moves one entity across. The order Customer, then
        // Employee, is the order Subtypes() is later compared in.
        Click(d, "toSubtype");
        Choose(d, "nonSubtypes", QStringLiteral("Employee"));
        Click(d, "toSubtype");
        // Disjoint on and complete left off: the summary shows "SUPERTYPE(D)" and IsComplete() is
        // false.
        Click(d, "disjoint");
        SaveScreenshot(d, "entity-editor-supertype.png");
        Click(d, "close");
    });
    QTest::keyClick(&View(), Qt::Key_E, Qt::ShiftModifier);
    ASSERT_TRUE(*ran);

    // One step for the whole run, the nested attribute editors included.
    EXPECT_EQ(child->Session().History().count(), 1);
    EXPECT_EQ(child->Session().History().undoText(), "Entity changes");
    // Lets the repaint that follows the editor run happen before the screenshot.
    QTest::qWait(100);
    SaveScreenshot(View(), "diagram.png");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.erd"));
    QString error;
    ASSERT_TRUE(SaveDiagramFile(Doc(), path, &error)) << error.toStdString();
    child->Session().Saved(path);

    // Reading the file back, rather than the live document, checks what the stored format keeps.
    const auto loaded = LoadDiagramFile(path, &error);
    ASSERT_NE(loaded, nullptr) << error.toStdString();
    const Entity *customer = loaded->FindEntityByName("Customer");
    const Entity *order = loaded->FindEntityByName("Order");
    const Entity *employee = loaded->FindEntityByName("Employee");
    const Entity *person = loaded->FindEntityByName("Person");
    // All four are checked before any is dereferenced; ASSERT ends the test if a name was not
    // stored.
    ASSERT_TRUE(customer && order && employee && person);
    EXPECT_EQ(loaded->GetEntities().size(), 4u);
    EXPECT_EQ(order->Kind(), EntityKind::Weak);
    EXPECT_EQ(customer->Kind(), EntityKind::Regular);
    ASSERT_EQ(customer->Attributes().size(), 1u);
    const Attribute *id = customer->Attributes().front();
    EXPECT_EQ(id->Name(), "id");
    EXPECT_TRUE(id->IsPrimaryKey());
    EXPECT_EQ(id->DataTypeCode(), static_cast<int>(DataType::Integer));
    ASSERT_EQ(order->Attributes().size(), 1u);
    const Attribute *number = order->Attributes().front();
    EXPECT_TRUE(number->IsPrimaryKey());
    EXPECT_EQ(number->DataTypeCode(), static_cast<int>(DataType::Decimal));
    EXPECT_EQ(number->Width(), "8");
    EXPECT_EQ(number->Length(), "2");
    EXPECT_TRUE(person->IsSupertype());
    EXPECT_TRUE(person->IsDisjoint());
    EXPECT_FALSE(person->IsComplete());
    EXPECT_EQ(
        person->Subtypes(),
        (std::vector<Entity *>{const_cast<Entity *>(customer), const_cast<Entity *>(employee)}));
    // The bar stands 15 under the box as drawn with its attributes.
    EXPECT_EQ(person->BarY(), person->Y() + person->Height() + 15);
    // Each new entity took a free spot of the view: no two boxes share a corner.
    for (const Entity *a : loaded->GetEntities()) {
        // Every ordered pair is compared, each pair twice. The a == b case skips an entity
        // compared with itself.
        for (const Entity *b : loaded->GetEntities())
            EXPECT_TRUE(a == b || a->Position() != b->Position()) << a->Name() << b->Name();
    }

    // RunHeadless runs the program without windows on the stored file with one option, returning
    // its status and what it printed.
    const auto run = [&](const char *option) { return RunHeadless(option, path); };
    // The checker finds what the design lacks, and nothing about the keys the editors set.
    const auto [checkStatus, checks] = run("--check");
    // Five findings, numbered across both sections: one consistency error and four completeness
    // errors. Customer and Order are not reported for keys, since the attribute editor set them.
    EXPECT_EQ(checkStatus, HeadlessCommand::FindingsReported);
    EXPECT_EQ(checks,
              "\tConsistency Errors:\n\n"
              "[  1] Entity 'Order' cannot be a weak entity without at least one identifying "
              "relationship.\n\n"
              "\t1\t Consistency Errors\n\n"
              "\tCompleteness Errors:\n\n"
              "[  2] Entity 'Employee' does not have a primary key.\n"
              "[  3] Entity 'Person' does not have a primary key.\n"
              "[  4] Entity 'Order' is not involved in any relationshps\n"
              "[  5] Generalization hierarchy with root entity 'Person' does not participate in "
              "any relationships.\n\n"
              "\t4\t Completeness Errors\n\n\n");
    const auto [summaryStatus, summary] = run("--summary");
    EXPECT_EQ(summaryStatus, HeadlessCommand::Success);
    // The summary is searched for fragments rather than compared whole, so the order of entities
    // in it does not matter.
    EXPECT_NE(summary.find("Order : WEAK ENTITY\n\n"
                           "number : [PK] ATTRIBUTE Type:DECIMAL Length=2 Width=8\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Person : REGULAR ENTITY SUPERTYPE(D) of Customer,Employee\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("id : [PK] ATTRIBUTE Type:INTEGER\n"), std::string::npos) << summary;
}

TEST_F(EditorsInProgramTest, DoubleClickOpensTheEditorOfTheItemUnderThePointer)
{
    NorvaneDoc &doc = Doc();
    // The whole setup is one history entry named "Setup". The last check compares against that
    // count of one.
    child->Session().Edit(QStringLiteral("Setup"), [&] {
        DiagramEdits edits(doc);
        Entity *a = edits.NewEntity(View());
        Entity *b = edits.NewEntity(View());
        Relationship *r = edits.Connect(a, b);
        edits.NewAttribute(*r, View());
    });
    QTest::qWait(100);
    // back() is the second entity made; front() is the only relationship.
    const Entity *b = doc.GetEntities().back();
    const Relationship *r = doc.GetRelationships().front();
    const Attribute *since = r->Attributes().front();

    // -2 matches no id and differs from the -1 the editors report for none, so an editor that
    // never ran is told apart from one showing nothing.
    int32_t shownEntity = -2;
    auto ran = WhenOpen<EntityDialog>([&](EntityDialog &d) {
        shownEntity = d.CurrentId();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, ViewPoint(b->GetCenter()));
    ASSERT_TRUE(*ran);
    EXPECT_EQ(shownEntity, b->Id());

    std::pair<int32_t, int32_t> shownAttribute;
    ran = WhenOpen<AttributeDialog>([&](AttributeDialog &d) {
        // An attribute of a relationship opens with the relationship as its owner, so the pair
        // checked is (relationship id, attribute id).
        shownAttribute = {d.OwnerId(), d.CurrentId()};
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, ViewPoint(since->GetCenter()));
    ASSERT_TRUE(*ran);
    EXPECT_EQ(shownAttribute, std::make_pair(r->Id(), since->Id()));
    // Looking is no change: the history holds only the setup.
    EXPECT_EQ(child->Session().History().count(), 1);
}

// The document window closes under an open editor (the program is told to quit): the editor
// lets go of the document and ends, and nothing is touched afterwards.
TEST_F(EditorsInProgramTest, AnEditorEndsWhenItsDocumentCloses)
{
    auto ran = WhenOpen<EntityDialog>([&](EntityDialog &d) {
        Click(d, "new");
        // New and supertype leave the editor holding a fresh supertype in the document at the
        // moment the document closes under it.
        Click(d, "supertype");
        child->Session().Saved(QString());
        child->CloseAsked();
        // Set to null so that TearDown does not close the window a second time.
        child = nullptr;
    });
    QTest::keyClick(&View(), Qt::Key_E, Qt::ShiftModifier);
    ASSERT_TRUE(*ran);
    // No document window is left and no modal widget is active, so the editor ended along with its
    // document.
    EXPECT_TRUE(frame.Area()->subWindowList().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EditorsInProgramTest, TheAttributeToolOpensTheEditorWithNoOwner)
{
    int32_t owner = -2;
    auto ran = WhenOpen<AttributeDialog>([&](AttributeDialog &d) {
        // The tool opens the editor with no owner, reported as -1; -2 stays only if the script
        // never ran.
        owner = d.OwnerId();
        Click(d, "close");
    });
    frame.Action(CommandId::AttributeTool)->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(owner, -1);
    // The Insert command is still enabled after the tool's editor has closed.
    EXPECT_TRUE(frame.Action(CommandId::InsertAttribute)->isEnabled());
    EXPECT_EQ(frame.Action(CommandId::EntityTool)->statusTip(), "Insert entities");
}

} // namespace
} // namespace norvane::test
