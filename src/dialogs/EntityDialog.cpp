/*
 * Runs the entity editor: a sorted list of entities, fields for the chosen one, and two lists that
 * split the other entities into its subtypes and its non-subtypes. Each edit goes straight to the
 * document through DiagramEdits. The dialog holds the session and the view weakly and keeps only
 * an entity identifier, looking the entity up again on every use through Doc and Current.
 * SelectionChanged sets currentId_, Refresh fills the fields and RefreshHierarchy fills the two
 * lists, while refreshing_ and blocked signals keep those fills from counting as edits. Entities
 * made supertypes during the run are remembered, so that done can recompute their bars once when
 * the dialog closes.
 */
#include "EntityDialog.h"

#include "ConfirmDelete.h"
#include "EditorText.h"
#include "ItemEditors.h"
#include "SortedEntries.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Entity.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace norvane {

namespace {

// Moves the current row without emitting currentRowChanged, so SelectionChanged and its Refresh do
// not run; callers run them themselves when they need to.
void SelectQuietly(QListWidget &list, int row)
{
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row);
}

QString NameOf(const Entity &entity)
{
    return QString::fromStdString(entity.Name());
}

// Moves the entry at row from one list to the other, keeping the source's selection at the
// same row or on its last entry.
void MoveEntry(QListWidget &from, int row, QListWidget &to)
{
    // takeItem hands the entry over, so it is deleted here once its text and identifier have been
    // copied into the other list.
    QListWidgetItem *entry = from.takeItem(row);
    InsertSorted(to, entry->text(), entry->data(Qt::UserRole).toInt());
    delete entry;
    // Taking row 2 of three leaves a count of 2, and min(2, 1) = 1 selects the new last entry; an
    // emptied list gives -1.
    SelectQuietly(from, std::min(row, from.count() - 1));
}

} // namespace

EntityDialog::EntityDialog(NorvaneView &view, QWidget *parent)
    : QDialog(parent)
    , view_(&view)
    , session_(&view.Session())
{
    setWindowTitle(QStringLiteral("Entity"));
    // sessionClosing_ is set before reject, so Doc returns null from then on and every handler,
    // done included, writes nothing.
    connect(session_, &DocumentSession::aboutToClose, this, [this] {
        sessionClosing_ = true;
        reject();
    });

    auto *entitiesLabel = new QLabel(QStringLiteral("&Select Entity"), this);
    entities_ = new QListWidget(this);
    entities_->setObjectName(QStringLiteral("entities"));
    // Each ampersand mnemonic moves the focus to its label's buddy.
    entitiesLabel->setBuddy(entities_);

    auto *nameLabel = new QLabel(QStringLiteral("&Name"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    nameLabel->setBuddy(name_);
    supertype_ = new QCheckBox(QStringLiteral("Su&pertype"), this);
    supertype_->setObjectName(QStringLiteral("supertype"));
    auto *typeGroup = new QGroupBox(QStringLiteral("Type"), this);
    regular_ = new QRadioButton(QStringLiteral("&Regular"), typeGroup);
    regular_->setObjectName(QStringLiteral("regular"));
    weak_ = new QRadioButton(QStringLiteral("&Weak"), typeGroup);
    weak_->setObjectName(QStringLiteral("weak"));
    auto *commentLabel = new QLabel(QStringLiteral("Co&mment"), this);
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("comment"));
    // Tab moves the focus out of the comment box instead of typing a tab character.
    comment_->setTabChangesFocus(true);
    commentLabel->setBuddy(comment_);

    auto *subtypesLabel = new QLabel(QStringLiteral("S&ubtypes"), this);
    subtypes_ = new QListWidget(this);
    subtypes_->setObjectName(QStringLiteral("subtypes"));
    subtypesLabel->setBuddy(subtypes_);
    toSubtype_ = new QPushButton(QStringLiteral("<--"), this);
    toSubtype_->setObjectName(QStringLiteral("toSubtype"));
    toSubtype_->setToolTip(QStringLiteral("Make the chosen entity a subtype"));
    toNonSubtype_ = new QPushButton(QStringLiteral("-->"), this);
    toNonSubtype_->setObjectName(QStringLiteral("toNonSubtype"));
    toNonSubtype_->setToolTip(QStringLiteral("Make the chosen subtype no subtype"));
    auto *nonSubtypesLabel = new QLabel(QStringLiteral("N&on-Subtypes"), this);
    nonSubtypes_ = new QListWidget(this);
    nonSubtypes_->setObjectName(QStringLiteral("nonSubtypes"));
    nonSubtypesLabel->setBuddy(nonSubtypes_);
    auto *properties = new QGroupBox(QStringLiteral("Properties"), this);
    disjoint_ = new QCheckBox(QStringLiteral("&Disjoint"), properties);
    disjoint_->setObjectName(QStringLiteral("disjoint"));
    complete_ = new QCheckBox(QStringLiteral("C&omplete"), properties);
    complete_->setObjectName(QStringLiteral("complete"));

    new_ = new QPushButton(QStringLiteral("N&ew"), this);
    new_->setObjectName(QStringLiteral("new"));
    delete_ = new QPushButton(QStringLiteral("De&lete"), this);
    delete_->setObjectName(QStringLiteral("delete"));
    attributes_ = new QPushButton(QStringLiteral("&Attributes"), this);
    attributes_->setObjectName(QStringLiteral("attributes"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("close"));
    // Enter closes the dialog from any field; the other buttons act only when pressed.
    for (QPushButton *button : {toSubtype_, toNonSubtype_, new_, delete_, attributes_})
        button->setAutoDefault(false);
    close_->setDefault(true);

    auto *typeLayout = new QVBoxLayout(typeGroup);
    typeLayout->addWidget(regular_);
    typeLayout->addWidget(weak_);
    auto *propertiesLayout = new QHBoxLayout(properties);
    propertiesLayout->addWidget(disjoint_);
    propertiesLayout->addWidget(complete_);
    propertiesLayout->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(entitiesLabel);
    left->addWidget(entities_, 1);

    auto *middle = new QVBoxLayout;
    middle->addWidget(nameLabel);
    middle->addWidget(name_);
    middle->addWidget(supertype_);
    middle->addWidget(typeGroup);
    middle->addWidget(commentLabel);
    middle->addWidget(comment_, 1);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(toSubtype_);
    arrows->addWidget(toNonSubtype_);
    arrows->addStretch();
    auto *hierarchy = new QGridLayout;
    hierarchy->addWidget(subtypesLabel, 0, 0);
    hierarchy->addWidget(subtypes_, 1, 0);
    hierarchy->addLayout(arrows, 1, 1);
    hierarchy->addWidget(nonSubtypesLabel, 0, 2);
    hierarchy->addWidget(nonSubtypes_, 1, 2);
    hierarchy->addWidget(properties, 2, 0, 1, 3);
    hierarchy->setRowStretch(1, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(middle, 2);
    columns->addLayout(hierarchy, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new_);
    buttons->addWidget(delete_);
    buttons->addWidget(attributes_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Any row change made outside a QSignalBlocker reloads the fields through SelectionChanged.
    connect(entities_, &QListWidget::currentRowChanged, this, &EntityDialog::SelectionChanged);
    // textEdited fires only for typing, not for Refresh's setText, so NameEdited needs no
    // refreshing_ check.
    connect(name_, &QLineEdit::textEdited, this, &EntityDialog::NameEdited);
    // textChanged also fires on setPlainText, which is why CommentChanged checks refreshing_.
    connect(comment_, &QPlainTextEdit::textChanged, this, &EntityDialog::CommentChanged);
    // clicked, unlike toggled, is not emitted by setChecked, so Refresh filling the check boxes
    // and radio buttons reaches no handler.
    connect(supertype_, &QCheckBox::clicked, this, &EntityDialog::SupertypeClicked);
    connect(regular_, &QRadioButton::clicked, this, &EntityDialog::KindClicked);
    connect(weak_, &QRadioButton::clicked, this, &EntityDialog::KindClicked);
    connect(disjoint_, &QCheckBox::clicked, this, &EntityDialog::DisjointClicked);
    connect(complete_, &QCheckBox::clicked, this, &EntityDialog::CompleteClicked);
    connect(toSubtype_, &QPushButton::clicked, this, &EntityDialog::MakeSubtype);
    connect(toNonSubtype_, &QPushButton::clicked, this, &EntityDialog::MakeNonSubtype);
    connect(new_, &QPushButton::clicked, this, &EntityDialog::NewEntity);
    connect(delete_, &QPushButton::clicked, this, &EntityDialog::DeleteEntity);
    connect(attributes_, &QPushButton::clicked, this, &EntityDialog::EditAttributes);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    {
        // The list is filled with signals blocked and no row current, so the dialog opens with no
        // entity chosen and its fields disabled.
        const QSignalBlocker blocker(entities_);
        for (const Entity *entity : view.Doc().GetEntities())
            InsertSorted(*entities_, NameOf(*entity), entity->Id());
        entities_->setCurrentRow(-1);
    }
    Refresh();
}

NorvaneDoc *EntityDialog::Doc() const
{
    // Null once the session is gone or closing, which every handler treats as nothing to edit.
    return session_ && !sessionClosing_ ? &session_->Doc() : nullptr;
}

Entity *EntityDialog::Current() const
{
    NorvaneDoc *doc = Doc();
    return doc ? doc->FindEntity(currentId_) : nullptr;
}

void EntityDialog::SetStartEntity(int32_t entityId)
{
    // An entity that is not in the list leaves the dialog as it is.
    const int row = RowOf(*entities_, entityId);
    if (row < 0)
        return;
    SelectQuietly(*entities_, row);
    SelectionChanged();
}

void EntityDialog::SelectionChanged()
{
    NorvaneDoc *doc = Doc();
    const int row = entities_->currentRow();
    // The identifier stored with the row is tried first; if it finds no entity, the row's
    // displayed name is looked up instead.
    const Entity *entity = doc ? doc->FindEntity(IdAt(*entities_, row)) : nullptr;
    if (!entity && doc && row >= 0)
        entity = doc->FindEntityByName(entities_->item(row)->text().toStdString());
    currentId_ = entity ? entity->Id() : -1;
    Refresh();
}

void EntityDialog::Refresh()
{
    {
        // refreshing_ is restored when this block ends, before RefreshHierarchy sets it again
        // itself.
        const QScopedValueRollback guard(refreshing_, true);
        const Entity *entity = Current();
        for (QWidget *w : {static_cast<QWidget *>(name_),
                           static_cast<QWidget *>(supertype_),
                           static_cast<QWidget *>(regular_),
                           static_cast<QWidget *>(weak_),
                           static_cast<QWidget *>(comment_),
                           static_cast<QWidget *>(delete_),
                           static_cast<QWidget *>(attributes_)})
            w->setEnabled(entity != nullptr);
        if (entity) {
            name_->setText(NameOf(*entity));
            supertype_->setChecked(entity->IsSupertype());
            // A stored kind that is neither marks neither button.
            regular_->setAutoExclusive(false);
            weak_->setAutoExclusive(false);
            regular_->setChecked(entity->Kind() == EntityKind::Regular);
            weak_->setChecked(entity->Kind() == EntityKind::Weak);
            regular_->setAutoExclusive(true);
            weak_->setAutoExclusive(true);
            comment_->setPlainText(EditorText(entity->Text()));
            // Focus and full selection let typing replace the name at once.
            name_->setFocus();
            name_->selectAll();
        } else {
            name_->clear();
            comment_->clear();
            supertype_->setChecked(false);
            regular_->setAutoExclusive(false);
            weak_->setAutoExclusive(false);
            regular_->setChecked(false);
            weak_->setChecked(false);
            regular_->setAutoExclusive(true);
            weak_->setAutoExclusive(true);
        }
    }
    RefreshHierarchy();
}

void EntityDialog::RefreshHierarchy()
{
    const QScopedValueRollback guard(refreshing_, true);
    const Entity *entity = Current();
    // The hierarchy controls apply only to a supertype; otherwise both lists are emptied and both
    // flags are unchecked.
    const bool on = entity && entity->IsSupertype();
    for (QWidget *w : {static_cast<QWidget *>(subtypes_),
                       static_cast<QWidget *>(nonSubtypes_),
                       static_cast<QWidget *>(disjoint_),
                       static_cast<QWidget *>(complete_),
                       static_cast<QWidget *>(toNonSubtype_),
                       static_cast<QWidget *>(toSubtype_)})
        w->setEnabled(on);
    subtypes_->clear();
    nonSubtypes_->clear();
    if (!on) {
        disjoint_->setChecked(false);
        complete_->setChecked(false);
        return;
    }
    for (const Entity *sub : entity->Subtypes())
        InsertSorted(*subtypes_, NameOf(*sub), sub->Id());
    // Its own supertypes and ancestors are offered too: the checker reports a cycle, the
    // editor does not forbid one.
    for (const Entity *other : Doc()->GetEntities()) {
        // Every other entity that is not already a subtype goes to the non-subtype list.
        if (other != entity && !entity->HasSubtype(other->Id()))
            InsertSorted(*nonSubtypes_, NameOf(*other), other->Id());
    }
    disjoint_->setChecked(entity->IsDisjoint());
    complete_->setChecked(entity->IsComplete());
}

void EntityDialog::NameEdited(const QString &text)
{
    Entity *entity = Current();
    if (!entity)
        return;
    // The name is written first; then the list entry is taken out and inserted again under the new
    // text, so the list stays sorted. Renaming "Zebra" to "Aardvark" moves it to the top. Signals
    // are blocked, so the row change does not reload the fields under the user's typing.
    DiagramEdits(*Doc()).SetName(*entity, text.toStdString());
    const int row = RowOf(*entities_, entity->Id());
    if (row < 0)
        return;
    const QSignalBlocker blocker(entities_);
    delete entities_->takeItem(row);
    entities_->setCurrentRow(InsertSorted(*entities_, text, entity->Id()));
}

void EntityDialog::CommentChanged()
{
    Entity *entity = Current();
    // Refresh's own setPlainText also emits textChanged, and refreshing_ keeps that text from
    // being written back.
    if (refreshing_ || !entity)
        return;
    DiagramEdits(*Doc()).SetText(*entity, StoredText(comment_->toPlainText()));
}

void EntityDialog::SupertypeClicked(bool checked)
{
    Entity *entity = Current();
    if (!entity)
        return;
    // Unmaking a supertype takes away its subtypes in both directions.
    DiagramEdits(*Doc()).SetSupertype(*entity, checked);
    // Only supertypes made during this run are tracked; unchecking drops the identifier again.
    if (checked)
        newSupertypes_.insert(entity->Id());
    else
        newSupertypes_.erase(entity->Id());
    // Rebuilds the two lists, which are now filled and enabled, or emptied.
    RefreshHierarchy();
}

void EntityDialog::KindClicked()
{
    if (Entity *entity = Current()) {
        // The buttons are exclusive, so weak_ is checked only after Weak was clicked; any other
        // click means Regular.
        DiagramEdits(*Doc()).SetEntityKind(
            *entity, weak_->isChecked() ? EntityKind::Weak : EntityKind::Regular);
    }
}

void EntityDialog::DisjointClicked(bool checked)
{
    if (Entity *entity = Current())
        DiagramEdits(*Doc()).SetDisjoint(*entity, checked);
}

void EntityDialog::CompleteClicked(bool checked)
{
    if (Entity *entity = Current())
        DiagramEdits(*Doc()).SetComplete(*entity, checked);
}

void EntityDialog::MakeSubtype()
{
    Entity *entity = Current();
    const int row = nonSubtypes_->currentRow();
    // Nothing happens without both a current entity and an entity at the chosen row of the
    // non-subtype list.
    Entity *sub = entity ? Doc()->FindEntity(IdAt(*nonSubtypes_, row)) : nullptr;
    if (!sub)
        return;
    DiagramEdits(*Doc()).LinkSubtype(*entity, *sub);
    // The link is made in the document first; the entry then moves between the lists without
    // rebuilding either.
    MoveEntry(*nonSubtypes_, row, *subtypes_);
}

void EntityDialog::MakeNonSubtype()
{
    Entity *entity = Current();
    const int row = subtypes_->currentRow();
    Entity *sub = entity ? Doc()->FindEntity(IdAt(*subtypes_, row)) : nullptr;
    if (!sub)
        return;
    DiagramEdits(*Doc()).UnlinkSubtype(*entity, *sub);
    MoveEntry(*subtypes_, row, *nonSubtypes_);
}

void EntityDialog::NewEntity()
{
    NorvaneDoc *doc = Doc();
    if (!doc || !view_)
        return;
    // The entity is created in the document before it is listed. currentId_ is set before Refresh
    // so the new entity's fields show, and the row is selected quietly afterwards so
    // SelectionChanged does not run again.
    const Entity *entity = DiagramEdits(*doc).NewEntity(*view_);
    currentId_ = entity->Id();
    const int row = InsertSorted(*entities_, NameOf(*entity), entity->Id());
    Refresh();
    SelectQuietly(*entities_, row);
}

void EntityDialog::DeleteEntity()
{
    Entity *entity = Current();
    if (!entity
        || !ConfirmDelete(this,
                          QStringLiteral("Are you sure you want to delete the selected Entity "
                                         "and all the attached Attributes?")))
        return;
    // The identifier leaves newSupertypes_, so done has nothing to recompute for a deleted entity.
    newSupertypes_.erase(entity->Id());
    int row = RowOf(*entities_, entity->Id());
    // The list entry goes before the document deletion, while the entity is still valid; deleting
    // row 4 of five chooses min(4, 3) = 3.
    if (row >= 0) {
        const QSignalBlocker blocker(entities_);
        delete entities_->takeItem(row);
        row = std::min(row, entities_->count() - 1);
    }
    DiagramEdits(*Doc()).Delete(*entity);
    // currentId_ is cleared, then SelectionChanged picks the entity at the new row, or none in an
    // emptied list.
    currentId_ = -1;
    SelectQuietly(*entities_, row);
    SelectionChanged();
}

void EntityDialog::EditAttributes()
{
    // The attribute editor opens with this entity as its owner.
    if (Current() && view_)
        RunAttributeEditor(*view_, currentId_);
}

void EntityDialog::done(int result)
{
    // Bars are recomputed once, at close, for each entity made a supertype during this run that is
    // still one; while the document is closing Doc is null and nothing is written.
    if (NorvaneDoc *doc = Doc()) {
        for (const int32_t id : newSupertypes_) {
            if (Entity *entity = doc->FindEntity(id); entity && entity->IsSupertype())
                DiagramEdits(*doc).RecomputeBar(*entity);
        }
    }
    // Cleared however the dialog closes, so a dialog shown again starts with an empty set.
    newSupertypes_.clear();
    QDialog::done(result);
}

} // namespace norvane
