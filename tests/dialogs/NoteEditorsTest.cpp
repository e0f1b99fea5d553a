// The diagram-notes and design-justification editors driven through their controls.
#include "EditorFixture.h"
#include "dialogs/DesignJustificationDialog.h"
#include "dialogs/EditorStep.h"
#include "dialogs/LabelDialog.h"
#include "document/DiagramEdits.h"
#include "model/DesignJustification.h"
#include "model/Label.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QUndoStack>

namespace norvane::test {
namespace {

// Fixture that puts notes and justifications straight into the document, then drives the note and
// justification editors through their controls.
class NoteEditorsTest : public EditorFixture
{
protected:
    // The document takes the new note and returns a pointer to it; its text is set through
    // DiagramEdits.
    Label *AddNote(const std::string &text)
    {
        Label *note = doc.Add(std::make_unique<Label>(&doc));
        DiagramEdits(doc).SetText(*note, text);
        return note;
    }
    DesignJustification *AddJustification(const std::string &text)
    {
        DesignJustification *j = doc.Add(std::make_unique<DesignJustification>(&doc));
        DiagramEdits(doc).SetText(*j, text);
        return j;
    }
    // Null while the document has no justification label.
    const Label *JustificationLabel() const { return doc.FindLabel(doc.JustificationLabelId()); }

    static QStringList Entries(const QWidget &dialog)
    {
        QStringList texts;
        const auto &list = Find<QListWidget>(dialog, "justifications");
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    static QStringList SelectedEntries(const QWidget &dialog)
    {
        QStringList texts;
        for (const QListWidgetItem *item :
             Find<QListWidget>(dialog, "justifications").selectedItems())
            texts << item->text();
        return texts;
    }
    // Which of "<--", "-->" and "Delete" are enabled, and whether the text box is.
    static std::string Enabled(const QWidget &dialog)
    {
        // One character per control, '+' for enabled. For example, "-+++" is the first of several
        // notes: no previous, with next, delete and the text box on.
        std::string state;
        for (const char *name : {"previous", "next", "delete", "text"})
            state += Find<QWidget>(dialog, name).isEnabled() ? '+' : '-';
        return state;
    }
    static QString Shown(const QWidget &dialog)
    {
        return Find<QPlainTextEdit>(dialog, "text").toPlainText();
    }
    static void Click(const QWidget &dialog, const char *button)
    {
        // Calls click() on the button directly.
        Find<QPushButton>(dialog, button).click();
    }
};

TEST_F(NoteEditorsTest, NotesAreSteppedThroughOneAtATimeWithoutTheJustificationLabel)
{
    AddNote("first");
    AddJustification("why");
    // The justification label is made between the notes, so it sits among the labels that the note
    // editor must skip.
    doc.EnsureJustificationLabel(view);
    const Label *second = AddNote("second\r\nline");
    AddNote("third");
    ASSERT_NE(JustificationLabel(), nullptr);

    LabelDialog dialog(view);
    EXPECT_EQ(dialog.windowTitle(), "Diagram Notes");
    EXPECT_EQ(Shown(dialog), "first");
    EXPECT_EQ(Enabled(dialog), "-+++");
    Click(dialog, "next");
    // The stored "\r\n" is shown as a plain line break.
    EXPECT_EQ(Shown(dialog), "second\nline");
    EXPECT_EQ(Enabled(dialog), "++++");
    Click(dialog, "next");
    EXPECT_EQ(Shown(dialog), "third");
    // On the last note, next is disabled.
    EXPECT_EQ(Enabled(dialog), "+-++");
    Click(dialog, "previous");
    Click(dialog, "previous");
    EXPECT_EQ(Shown(dialog), "first");

    // A double-clicked note is shown first; the justification label never is.
    LabelDialog opened(view);
    opened.SetStart(second->Id());
    EXPECT_EQ(Shown(opened), "second\nline");
    // Starting at the justification label's id is ignored; the note shown before stays shown.
    opened.SetStart(doc.JustificationLabelId());
    EXPECT_EQ(Shown(opened), "second\nline");
}

TEST_F(NoteEditorsTest, NewEditAndDeleteNotesUndoInOneStep)
{
    AddNote("only");
    AddJustification("why");
    doc.EnsureJustificationLabel(view);
    doc.SetModifiedFlag(false);
    const std::string before = Stored();
    AppOptions().SafeDelete = false;
    {
        // Edits made while the step is alive become one undo step with this name. The dialog is
        // declared after the step, so it is destroyed first and its closing edits fall inside the
        // step.
        EditorStep step(view, QStringLiteral("Diagram Note changes"));
        LabelDialog dialog(view);
        dialog.show();

        Find<QPlainTextEdit>(dialog, "text").setPlainText(QStringLiteral("edited\nnote"));
        // The line break typed into the box is stored as "\r\n".
        EXPECT_EQ(dialog.Current()->Text(), "edited\r\nnote");

        // Deleting the last note clears and shuts the box and the navigation.
        Click(dialog, "delete");
        EXPECT_EQ(dialog.Current(), nullptr);
        EXPECT_EQ(Shown(dialog), "");
        // With no note left, the text box and every navigation and delete control are disabled.
        EXPECT_EQ(Enabled(dialog), "----");
        // New makes the new note current; the justification label stays out of the list.
        Click(dialog, "new");
        ASSERT_NE(dialog.Current(), nullptr);
        EXPECT_EQ(Shown(dialog), "Diagram Note 2");
        // A single note, so neither previous nor next is enabled.
        EXPECT_EQ(Enabled(dialog), "--++");
        Click(dialog, "new");
        EXPECT_EQ(Shown(dialog), "Diagram Note 3");
        // The newest note is last: previous is on and next is off.
        EXPECT_EQ(Enabled(dialog), "+-++");
        Click(dialog, "delete");
        // Deleting the third note shows the second again.
        EXPECT_EQ(Shown(dialog), "Diagram Note 2");
        EXPECT_EQ(Enabled(dialog), "--++");
        EXPECT_NE(JustificationLabel(), nullptr);
    }
    ASSERT_EQ(session.History().count(), 1);
    EXPECT_EQ(session.History().undoText(), "Diagram Note changes");
    session.Undo();
    // Undo brings back the deleted "only" note, removes the new notes and restores the original
    // text.
    EXPECT_EQ(Stored(), before);
}

TEST_F(NoteEditorsTest, DeleteOfANoteAsksWhileSafeDeleteIsOn)
{
    // Safe Delete is left as the fixture sets it, and the delete below asks a question.
    AddNote("keep me");
    doc.SetModifiedFlag(false);
    LabelDialog dialog(view);
    auto asked = AnswerNextQuestion(QMessageBox::No);
    Click(dialog, "delete");
    EXPECT_EQ(*asked, "Are you sure you want to delete the selected Label?");
    EXPECT_EQ(doc.GetLabels().size(), 1u);
    // Answering No keeps the note shown and the document unmodified.
    EXPECT_EQ(Shown(dialog), "keep me");
    EXPECT_FALSE(doc.IsModified());

    asked = AnswerNextQuestion(QMessageBox::Yes);
    Click(dialog, "delete");
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_TRUE(doc.GetLabels().empty());
}

TEST_F(NoteEditorsTest, JustificationsAreListedByTheirNumbersAsText)
{
    for (int i = 1; i <= 12; ++i)
        AddJustification("reason " + std::to_string(i));
    DesignJustificationDialog dialog(view);
    EXPECT_EQ(dialog.windowTitle(), "Design Justifcations");
    // Numbers sort as text, so "10", "11" and "12" come before "2".
    EXPECT_EQ(Entries(dialog),
              (QStringList{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(dialog.Current(), nullptr);
    EXPECT_FALSE(Find<QWidget>(dialog, "text").isEnabled());
    EXPECT_FALSE(Find<QWidget>(dialog, "delete").isEnabled());
    EXPECT_FALSE(Find<QWidget>(dialog, "renumber").isEnabled());

    // Row 1 is "10", so the justification numbered 10 becomes current.
    Find<QListWidget>(dialog, "justifications").setCurrentRow(1);
    EXPECT_EQ(dialog.Current()->Number(), 10);
    auto &text = Find<QPlainTextEdit>(dialog, "text");
    EXPECT_EQ(text.toPlainText(), "reason 10");
    // Its text is selected and focused, so typing replaces it at once.
    EXPECT_EQ(text.textCursor().selectedText(), "reason 10");
    EXPECT_EQ(dialog.focusWidget(), &text);
}

// The label that gathers the texts follows the editor when it closes, however it closes.
class JustificationCloseTest : public NoteEditorsTest,
                               public ::testing::WithParamInterface<const char *>
{};

TEST_P(JustificationCloseTest, TheJustificationLabelFollowsWhenTheEditorCloses)
{
    const DesignJustification *first = AddJustification("one");
    AddJustification("two");
    doc.EnsureJustificationLabel(view);

    DesignJustificationDialog dialog(view);
    dialog.show();
    dialog.SetStart(first->Id());
    Find<QPlainTextEdit>(dialog, "text").setPlainText(QStringLiteral("ONE"));
    EXPECT_EQ(first->Text(), "ONE");
    // The edit has reached the justification, but the label still holds the old text. Each line is
    // the number, a tab, the text and "\r\n".
    EXPECT_EQ(JustificationLabel()->Text(), "1\tone\r\n2\ttwo\r\n");
    const std::string how = GetParam();
    // "close box" falls to the last branch and closes the window directly.
    if (how == "Close")
        Click(dialog, "close");
    else if (how == "Escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    // After closing, the label shows the edited text.
    EXPECT_EQ(JustificationLabel()->Text(), "1\tONE\r\n2\ttwo\r\n");
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         JustificationCloseTest,
                         ::testing::Values("Close", "Escape", "close box"));

// New justifications reach the label when the editor closes, which makes the label if there
// is none; a deletion refreshes it at once, and the last one takes it away.
TEST_F(NoteEditorsTest, TheJustificationLabelIsMadeOnCloseAndFollowsDeletions)
{
    AppOptions().SafeDelete = false;
    {
        DesignJustificationDialog dialog(view);
        dialog.show();
        Click(dialog, "new");
        Click(dialog, "new");
        // New justifications do not make the label while the editor is open.
        EXPECT_EQ(JustificationLabel(), nullptr);
        // Delete removes the current one, the second made, so one justification is left.
        Click(dialog, "delete");
        Click(dialog, "close");
    }
    ASSERT_NE(JustificationLabel(), nullptr);
    // Closing made the label with the one remaining justification.
    EXPECT_EQ(JustificationLabel()->Text(), "1\tDesign Justification1\r\n");

    DesignJustificationDialog again(view);
    again.show();
    Click(again, "new");
    // Numbers are not reused: 2 was deleted, so the new one is 3.
    EXPECT_EQ(again.Current()->Number(), 3);
    EXPECT_EQ(JustificationLabel()->Text(), "1\tDesign Justification1\r\n");
    Click(again, "delete");
    // Deleting number 3, which never reached the label, leaves the label as it was.
    EXPECT_EQ(JustificationLabel()->Text(), "1\tDesign Justification1\r\n");
    Find<QListWidget>(again, "justifications").setCurrentRow(0);
    Click(again, "delete");
    // Deleting the last justification takes the label away at once, while the editor is still
    // open.
    EXPECT_EQ(JustificationLabel(), nullptr);
    EXPECT_EQ(again.Current(), nullptr);
    EXPECT_EQ(Entries(again), QStringList{});
}

TEST_F(NoteEditorsTest, DeleteOfAJustificationAsksAndChoosesTheNextEntry)
{
    for (int i = 1; i <= 3; ++i)
        AddJustification("reason " + std::to_string(i));
    doc.SetModifiedFlag(false);
    DesignJustificationDialog dialog(view);
    // Starts on the second justification, number 2.
    dialog.SetStart(doc.GetJustifications()[1]->Id());
    auto asked = AnswerNextQuestion(QMessageBox::No);
    Click(dialog, "delete");
    EXPECT_EQ(*asked, "Are you sure you want to delete the selected Design Justification?");
    EXPECT_EQ(Entries(dialog), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(doc.IsModified());

    asked = AnswerNextQuestion(QMessageBox::Yes);
    Click(dialog, "delete");
    EXPECT_EQ(Entries(dialog), (QStringList{"1", "3"}));
    // Number 2 is gone and the entry after it, 3, becomes current and is shown.
    EXPECT_EQ(Find<QListWidget>(dialog, "justifications").currentItem()->text(), "3");
    EXPECT_EQ(dialog.Current()->Number(), 3);
    EXPECT_EQ(Shown(dialog), "reason 3");
}

TEST_F(NoteEditorsTest, RenumberClosesTheGapsAndTheRunUndoesInOneStep)
{
    std::vector<int32_t> ids;
    for (int i = 1; i <= 7; ++i)
        ids.push_back(AddJustification("reason " + std::to_string(i))->Id());
    // Deletes numbers 1, 3, 4 and 6, leaving 2, 5 and 7.
    for (int gone : {1, 3, 4, 6})
        doc.DeleteObject(ids[static_cast<size_t>(gone - 1)]);
    doc.SetModifiedFlag(false);
    const std::string before = Stored();
    {
        EditorStep step(view, QStringLiteral("Design Justification changes"));
        DesignJustificationDialog dialog(view);
        dialog.show();
        EXPECT_EQ(Entries(dialog), (QStringList{"2", "5", "7"}));
        const int32_t seven = doc.GetJustifications()[2]->Id();
        dialog.SetStart(seven);
        Click(dialog, "renumber");
        // Renumbering closes the gaps: 2, 5 and 7 become 1, 2 and 3.
        EXPECT_EQ(Entries(dialog), (QStringList{"1", "2", "3"}));
        // The justification being edited stays chosen, under its new number, so that Delete
        // takes its entry out of the list with it.
        EXPECT_EQ(SelectedEntries(dialog), QStringList{"3"});
        EXPECT_EQ(dialog.Current()->Id(), seven);
        AppOptions().SafeDelete = false;
        Click(dialog, "delete");
        EXPECT_EQ(Entries(dialog), (QStringList{"1", "2"}));
        EXPECT_EQ(doc.GetJustifications().size(), 2u);
        Click(dialog, "new");
        // After renumbering to 1 to 3 and deleting 3, the next new number is 4, so the deleted
        // number is not given again.
        EXPECT_EQ(dialog.Current()->Number(), 4);
        EXPECT_EQ(dialog.Current()->Text(), "Design Justification4");
        EXPECT_EQ(Entries(dialog), (QStringList{"1", "2", "4"}));
        Click(dialog, "close");
    }
    ASSERT_EQ(session.History().count(), 1);
    EXPECT_EQ(session.History().undoText(), "Design Justification changes");
    session.Undo();
    // The renumbering, the deletion and the new justification all undo together, back to 2, 5 and
    // 7.
    EXPECT_EQ(Stored(), before);
}

// A step in which nothing changed leaves no entry in the history and the session unmodified, even
// after stepping between notes.
TEST_F(NoteEditorsTest, OpeningAndClosingAnEditorChangesNothing)
{
    AddNote("note");
    AddJustification("why");
    doc.EnsureJustificationLabel(view);
    doc.SetModifiedFlag(false);
    {
        EditorStep step(view, QStringLiteral("Design Justification changes"));
        DesignJustificationDialog dialog(view);
        dialog.SetStart(doc.GetJustifications()[0]->Id());
        Click(dialog, "close");
    }
    {
        EditorStep step(view, QStringLiteral("Diagram Note changes"));
        LabelDialog dialog(view);
        Click(dialog, "next");
        Click(dialog, "close");
    }
    EXPECT_EQ(session.History().count(), 0);
    EXPECT_FALSE(session.IsModified());
}

} // namespace
} // namespace norvane::test
