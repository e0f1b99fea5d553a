/*
 * Holds a list of relationship names, each row carrying its identifier as data. currentId_ names
 * the relationship being edited, and Current looks it up afresh each time. Selecting a row runs
 * ChooseRelationship, and ShowRelationship then fills every control under showing_ and signal
 * blockers, so filling writes nothing back. Each user edit writes one change through DiagramEdits.
 * Two EndControls sets, built by MakeEndBox, hold each end's entity combo and its cardinality and
 * participation buttons; UpdateEndControls enables the marks only for ends attached to an entity.
 * Renames and deletions patch the list in place rather than refilling it.
 */
#include "RelationshipDialog.h"

#include "ConfirmDelete.h"
#include "EditorText.h"
#include "ItemEditors.h"
#include "SortedEntries.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Entity.h"
#include "model/Relationship.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace norvane {

namespace {

QPushButton *MakeButton(const char *text, const char *objectName, QWidget *parent)
{
    auto *button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

// An exclusive pair of radio buttons that can also show neither checked.
void CheckInGroup(QButtonGroup &group, QAbstractButton *button)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // checks are set. Passing nullptr leaves both buttons unchecked.
    group.setExclusive(false);
    for (QAbstractButton *b : group.buttons())
        b->setChecked(b == button);
    group.setExclusive(true);
}

} // namespace

RelationshipDialog::RelationshipDialog(NorvaneView &view, QWidget *parent)
    : QDialog(parent)
    , doc_(view.Doc())
    , view_(&view)
{
    setWindowTitle(QStringLiteral("Relationship"));

    // Widgets are made in tab order.
    auto *listCaption = new QLabel(QStringLiteral("Select Relationship"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("relationships"));
    listCaption->setBuddy(list_);

    auto *nameCaption = new QLabel(QStringLiteral("Name"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    nameCaption->setBuddy(name_);

    auto *typeBox = new QGroupBox(QStringLiteral("Type"), this);
    regular_ = new QRadioButton(QStringLiteral("Regular"), typeBox);
    regular_->setObjectName(QStringLiteral("regular"));
    identifying_ = new QRadioButton(QStringLiteral("Identifying"), typeBox);
    identifying_->setObjectName(QStringLiteral("identifying"));
    // kind_ makes Regular and Identifying exclusive and lets CheckInGroup clear them both.
    kind_ = new QButtonGroup(this);
    kind_->addButton(regular_);
    kind_->addButton(identifying_);
    auto *typeLayout = new QHBoxLayout(typeBox);
    typeLayout->addWidget(regular_);
    typeLayout->addWidget(identifying_);

    auto *commentCaption = new QLabel(QStringLiteral("Comment"), this);
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("comment"));
    comment_->setTabChangesFocus(true);
    commentCaption->setBuddy(comment_);

    // These calls fill ends_[0] and ends_[1]; MakeEndBox maps end 1 or 2 to an index.
    QWidget *end1 = MakeEndBox(1);
    QWidget *end2 = MakeEndBox(2);

    close_ = MakeButton("Close", "close", this);
    new_ = MakeButton("New", "new", this);
    delete_ = MakeButton("Delete", "delete", this);
    attributes_ = MakeButton("Attributes", "attributes", this);
    // Pressing Enter in the dialog triggers Close.
    close_->setDefault(true);

    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(listCaption);
    listColumn->addWidget(list_);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(name_);
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->addLayout(nameRow);
    fieldColumn->addWidget(typeBox);
    fieldColumn->addWidget(commentCaption);
    fieldColumn->addWidget(comment_);
    auto *endColumn = new QVBoxLayout;
    endColumn->addWidget(end1);
    endColumn->addWidget(end2);
    endColumn->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(listColumn);
    // The field column takes the spare width.
    columns->addLayout(fieldColumn, 1);
    columns->addLayout(endColumn);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {close_, new_, delete_, attributes_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // By selection rather than by current row: a list that takes the focus makes its first row
    // current without choosing it.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ChooseRelationship(); });
    // textChanged also fires on setText, so NameEdited checks showing_.
    connect(name_, &QLineEdit::textChanged, this, &RelationshipDialog::NameEdited);
    connect(comment_, &QPlainTextEdit::textChanged, this, &RelationshipDialog::CommentEdited);
    // The button acts on clicked, so only the user's clicks write a kind; CheckInGroup's checks do
    // not.
    connect(regular_, &QRadioButton::clicked, this, [this] {
        if (Relationship *r = Current())
            DiagramEdits(doc_).SetRelationshipKind(*r, RelationshipKind::Regular);
    });
    connect(identifying_, &QRadioButton::clicked, this, [this] {
        if (Relationship *r = Current())
            DiagramEdits(doc_).SetRelationshipKind(*r, RelationshipKind::Identifying);
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(new_, &QPushButton::clicked, this, &RelationshipDialog::NewRelationship);
    connect(delete_, &QPushButton::clicked, this, &RelationshipDialog::DeleteRelationship);
    connect(attributes_, &QPushButton::clicked, this, &RelationshipDialog::EditAttributes);
    // A document closed from outside (the program asked to quit) ends the editor with it.
    connect(&view.Session(), &DocumentSession::aboutToClose, this, &QDialog::reject);

    // Starts with currentId_ -1, so the form shows empty and disabled until a relationship is
    // chosen.
    FillLists();
    ShowRelationship();
}

QWidget *RelationshipDialog::MakeEndBox(int which)
{
    // which is 1 or 2, so this index is 0 or 1.
    EndControls &end = ends_[static_cast<size_t>(which - 1)];
    auto *box = new QGroupBox(QStringLiteral("Entity %1").arg(which), this);
    // Gives object names such as "end1.entity" and "end2.many".
    const QString prefix = QStringLiteral("end%1.").arg(which);
    end.entity = new QComboBox(box);
    end.entity->setObjectName(prefix + QStringLiteral("entity"));
    end.one = new QRadioButton(QStringLiteral("One"), box);
    end.one->setObjectName(prefix + QStringLiteral("one"));
    end.many = new QRadioButton(QStringLiteral("Many"), box);
    end.many->setObjectName(prefix + QStringLiteral("many"));
    end.mandatory = new QRadioButton(QStringLiteral("Mandatory"), box);
    end.mandatory->setObjectName(prefix + QStringLiteral("mandatory"));
    end.optional = new QRadioButton(QStringLiteral("Optional"), box);
    end.optional->setObjectName(prefix + QStringLiteral("optional"));
    // Two pairs in one box: without groups the four would exclude each other.
    end.cardinality = new QButtonGroup(box);
    end.cardinality->addButton(end.one);
    end.cardinality->addButton(end.many);
    end.participation = new QButtonGroup(box);
    end.participation->addButton(end.mandatory);
    end.participation->addButton(end.optional);

    auto *grid = new QGridLayout(box);
    grid->addWidget(end.entity, 0, 0, 1, 2);
    grid->addWidget(end.one, 1, 0);
    grid->addWidget(end.mandatory, 1, 1);
    grid->addWidget(end.many, 2, 0);
    grid->addWidget(end.optional, 2, 1);

    // currentIndexChanged fires for changes made in code too. This is why FillLists and
    // ShowRelationship block the combo and EntityChosen checks showing_.
    connect(
        end.entity, &QComboBox::currentIndexChanged, this, [this, which] { EntityChosen(which); });
    // Wraps an edit so that a button acts on the current relationship, if there is one, with this
    // end's number.
    const auto mark = [this, which](auto edit) {
        return [this, which, edit] {
            if (Relationship *r = Current())
                edit(*r, which);
        };
    };
    connect(end.one, &QRadioButton::clicked, this, mark([this](Relationship &r, int w) {
                DiagramEdits(doc_).SetEndCardinality(r, w, Cardinality::One);
            }));
    connect(end.many, &QRadioButton::clicked, this, mark([this](Relationship &r, int w) {
                DiagramEdits(doc_).SetEndCardinality(r, w, Cardinality::Many);
            }));
    connect(end.mandatory, &QRadioButton::clicked, this, mark([this](Relationship &r, int w) {
                DiagramEdits(doc_).SetEndParticipation(r, w, Participation::Mandatory);
            }));
    connect(end.optional, &QRadioButton::clicked, this, mark([this](Relationship &r, int w) {
                DiagramEdits(doc_).SetEndParticipation(r, w, Participation::Optional);
            }));
    return box;
}

void RelationshipDialog::SetStart(int32_t relationshipId)
{
    // An identifier of no relationship returns before anything changes.
    if (relationshipId == -1 || !doc_.FindRelationship(relationshipId))
        return;
    currentId_ = relationshipId;
    // The row is selected with signals blocked, and then ChooseRelationship reads the selection
    // back and shows it.
    SelectListRow(RowOf(*list_, relationshipId));
    ChooseRelationship();
}

Relationship *RelationshipDialog::Current() const
{
    return currentId_ == -1 ? nullptr : doc_.FindRelationship(currentId_);
}

void RelationshipDialog::FillLists()
{
    // Clearing and refilling would otherwise fire the selection and combo handlers for each row.
    const QSignalBlocker blockList(list_);
    for (EndControls &end : ends_) {
        const QSignalBlocker blockEntity(end.entity);
        end.entity->clear();
        // "-None-" carries -1, the data ShowRelationship looks up for an end with no entity.
        InsertSorted(*end.entity, QStringLiteral("-None-"), -1);
        for (const Entity *e : doc_.GetEntities())
            InsertSorted(*end.entity, QString::fromStdString(e->Name()), e->Id());
    }
    list_->clear();
    for (const Relationship *r : doc_.GetRelationships())
        InsertSorted(*list_, QString::fromStdString(r->Name()), r->Id());
}

void RelationshipDialog::SelectListRow(int row)
{
    // With signals blocked the selection fires no handler, so callers run ChooseRelationship
    // themselves when they need it.
    const QSignalBlocker block(list_);
    list_->setCurrentRow(row);
    // Row -1 also clears any selection left over, so that SelectedRow then reports none.
    if (row < 0)
        list_->clearSelection();
}

void RelationshipDialog::ChooseRelationship()
{
    // No selected row gives -1, which shows the empty form.
    const int row = SelectedRow(*list_);
    currentId_ = row < 0 ? -1 : IdAt(*list_, row);
    ShowRelationship();
}

void RelationshipDialog::ShowRelationship()
{
    // The previous value is restored rather than cleared, so a call made while already showing
    // leaves the flag set.
    const bool wasShowing = showing_;
    showing_ = true;
    UpdateEndControls();
    // All marks are cleared first, so a stored value that is none of the known ones shows no
    // check.
    for (EndControls &end : ends_) {
        CheckInGroup(*end.cardinality, nullptr);
        CheckInGroup(*end.participation, nullptr);
    }
    const Relationship *r = Current();
    const bool has = r != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{
             name_, regular_, identifying_, comment_, ends_[0].entity, ends_[1].entity, delete_})
        w->setEnabled(has);
    attributes_->setEnabled(has);
    if (has) {
        name_->setText(QString::fromStdString(r->Name()));
        // A file may carry a kind that is neither: then neither button is checked.
        CheckInGroup(*kind_,
                     r->Kind() == RelationshipKind::Regular       ? regular_
                     : r->Kind() == RelationshipKind::Identifying ? identifying_
                                                                  : nullptr);
        comment_->setPlainText(EditorText(r->Text()));
        for (int which : {1, 2}) {
            const RelationshipEnd &stored = r->End(which);
            EndControls &end = ends_[static_cast<size_t>(which - 1)];
            // An end with no entity looks up -1, the "-None-" row; if no row matches, the combo
            // stays as it was.
            const int index = end.entity->findData(stored.entity ? stored.entity->Id() : -1);
            if (index >= 0) {
                const QSignalBlocker block(end.entity);
                end.entity->setCurrentIndex(index);
            }
            // The stored values are cast to the enums; any other value leaves both buttons of its
            // pair unchecked.
            const auto cardinality = static_cast<Cardinality>(stored.cardinality);
            const auto participation = static_cast<Participation>(stored.participation);
            CheckInGroup(*end.cardinality,
                         cardinality == Cardinality::One    ? end.one
                         : cardinality == Cardinality::Many ? end.many
                                                            : nullptr);
            CheckInGroup(*end.participation,
                         participation == Participation::Mandatory  ? end.mandatory
                         : participation == Participation::Optional ? end.optional
                                                                    : nullptr);
        }
        // The name gets the focus and is selected, so typing replaces it.
        name_->setFocus();
        name_->selectAll();
    } else {
        name_->clear();
        CheckInGroup(*kind_, nullptr);
        comment_->clear();
        for (EndControls &end : ends_) {
            const QSignalBlocker block(end.entity);
            // With nothing chosen, both combos show "-None-".
            end.entity->setCurrentIndex(end.entity->findData(-1));
        }
    }
    showing_ = wasShowing;
}

void RelationshipDialog::UpdateEndControls()
{
    const Relationship *r = Current();
    for (int which : {1, 2}) {
        EndControls &end = ends_[static_cast<size_t>(which - 1)];
        // An end is attached only if a relationship is current and that end has an entity.
        const bool attached = r && r->End(which).entity;
        if (!attached) {
            CheckInGroup(*end.cardinality, nullptr);
            // Detached ends lose their marks as well as being disabled.
            CheckInGroup(*end.participation, nullptr);
        }
        for (QRadioButton *b : {end.one, end.many, end.mandatory, end.optional})
            b->setEnabled(attached);
    }
}

void RelationshipDialog::NameEdited(const QString &text)
{
    Relationship *r = Current();
    if (showing_ || !r)
        return;
    DiagramEdits(doc_).SetName(*r, text.toStdString());
    // The row is removed and re-inserted under the new name at the row InsertSorted returns, then
    // selected, all without rerunning ChooseRelationship.
    const QSignalBlocker block(list_);
    delete list_->takeItem(RowOf(*list_, r->Id()));
    SelectListRow(InsertSorted(*list_, text, r->Id()));
}

void RelationshipDialog::CommentEdited()
{
    if (Relationship *r = Current(); r && !showing_)
        DiagramEdits(doc_).SetText(*r, StoredText(comment_->toPlainText()));
}

void RelationshipDialog::EntityChosen(int which)
{
    Relationship *r = Current();
    if (showing_ || !r)
        return;
    const QComboBox &box = *ends_[static_cast<size_t>(which - 1)].entity;
    // Reads the chosen row's identifier; the "-None-" row gives -1.
    Entity *entity = doc_.FindEntity(box.currentData().toInt());
    DiagramEdits(doc_).SetRelationshipEnd(*r, which, entity);
    // Attaching or detaching an end enables or disables its marks.
    UpdateEndControls();
}

void RelationshipDialog::NewRelationship()
{
    // Creating a relationship needs the view, which may already have been destroyed.
    if (!view_)
        return;
    Relationship *r = DiagramEdits(doc_).NewRelationship(*view_);
    currentId_ = r->Id();
    const int row = InsertSorted(*list_, QString::fromStdString(r->Name()), r->Id());
    // currentId_ is already set, so the form is filled before the new row is selected with signals
    // blocked.
    ShowRelationship();
    SelectListRow(row);
}

void RelationshipDialog::DeleteRelationship()
{
    Relationship *r = Current();
    if (!r
        || !ConfirmDelete(this,
                          QStringLiteral("Are you sure you want to delete the selected "
                                         "Relationship and all the attached Attributes?")))
        return;
    // The row is taken out of the list before the document deletes the relationship.
    int row = RowOf(*list_, r->Id());
    {
        const QSignalBlocker block(list_);
        delete list_->takeItem(row);
    }
    // For example, deleting row 2 of three leaves two rows and selects row 1; deleting the only
    // row gives -1 and clears the selection.
    row = std::min(row, list_->count() - 1);
    DiagramEdits(doc_).Delete(*r);
    // currentId_ is cleared so that nothing refers to the deleted relationship before
    // ChooseRelationship reads the new selection.
    currentId_ = -1;
    SelectListRow(row);
    ChooseRelationship();
}

void RelationshipDialog::EditAttributes()
{
    // The attribute editor opens above this dialog, since this dialog is the active modal widget,
    // and lists this relationship's attributes.
    if (view_ && Current())
        RunAttributeEditor(*view_, currentId_);
}

} // namespace norvane
