/*
 * A dialog that browses and edits the attributes of the entities and relationships in the document
 * of a view's session. The owner box lists entities and relationships by name, with their ids as
 * item data. Choosing an owner fills the attribute list, and choosing an attribute shows its
 * fields. Each user edit is written straight to the document through DiagramEdits. The owner and
 * the attribute are held as ids, ownerId_ and currentId_, and looked up again through Doc() on
 * each use, and Doc() gives null once the session starts closing. Changes the code makes to the
 * widgets run with refreshing_ set, so handlers do not take them for user edits.
 */
#include "AttributeDialog.h"

#include "ConfirmDelete.h"
#include "EditorText.h"
#include "SortedEntries.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/DataType.h"
#include "model/Entity.h"
#include "model/Relationship.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace norvane {

namespace {

// ANONYMOUS ROW, the last code, is not offered.
constexpr int32_t OfferedTypes = static_cast<int32_t>(DataType::Array) + 1;

// Each item carries its type code as data. This lets findData select an attribute's type and
// itemData read the chosen code back.
void FillTypes(QComboBox &box)
{
    for (int32_t code = 0; code < OfferedTypes; ++code)
        box.addItem(QString::fromStdString(DataTypeName(code)), code);
}

// A hidden size field keeps its place, so that the dialog does not jump as the type changes.
void KeepPlaceWhenHidden(QWidget &widget)
{
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

// Selects the row without the list's selection signal: the caller acts on the selection itself.
void SelectQuietly(QListWidget &list, int row)
{
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row);
}

// Anything that is not an entity is cast as a relationship, so callers pass only those two kinds.
QString ItemName(const DiagramObject &item)
{
    if (item.GetType() == ObjectType::Entity)
        return QString::fromStdString(static_cast<const Entity &>(item).Name());
    return QString::fromStdString(static_cast<const Relationship &>(item).Name());
}

} // namespace

AttributeDialog::AttributeDialog(NorvaneView &view, QWidget *parent)
    : QDialog(parent)
    , view_(&view)
    , session_(&view.Session())
{
    setWindowTitle(QStringLiteral("Attribute"));
    // Once sessionClosing_ is set, Doc() returns null, so every handler that looks up an owner or
    // attribute does nothing from then on.
    connect(session_, &DocumentSession::aboutToClose, this, [this] {
        sessionClosing_ = true;
        reject();
    });

    auto *ownerPrompt = new QLabel(QStringLiteral("List attributes of\nselected owner:"), this);
    owners_ = new QComboBox(this);
    owners_->setObjectName(QStringLiteral("owner"));
    ownerPrompt->setBuddy(owners_);
    ownerCaption_ = new QLabel(this);
    ownerCaption_->setObjectName(QStringLiteral("ownerCaption"));
    attributes_ = new QListWidget(this);
    attributes_->setObjectName(QStringLiteral("attributes"));

    auto *nameLabel = new QLabel(QStringLiteral("&Name"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    nameLabel->setBuddy(name_);
    primaryKey_ = new QCheckBox(QStringLiteral("&Primary Key"), this);
    primaryKey_->setObjectName(QStringLiteral("primaryKey"));
    allowNull_ = new QCheckBox(QStringLiteral("Allow N&ull"), this);
    allowNull_->setObjectName(QStringLiteral("allowNull"));

    auto *typeGroup = new QGroupBox(QStringLiteral("Data Type"), this);
    dataType_ = new QComboBox(typeGroup);
    dataType_->setObjectName(QStringLiteral("dataType"));
    widthLabel_ = new QLabel(QStringLiteral("Width"), typeGroup);
    width_ = new QLineEdit(typeGroup);
    width_->setObjectName(QStringLiteral("width"));
    widthLabel_->setBuddy(width_);
    lengthLabel_ = new QLabel(QStringLiteral("Length"), typeGroup);
    length_ = new QLineEdit(typeGroup);
    length_->setObjectName(QStringLiteral("length"));
    lengthLabel_->setBuddy(length_);
    elementLabel_ = new QLabel(QStringLiteral("Scalar Type"), typeGroup);
    elementType_ = new QComboBox(typeGroup);
    elementType_->setObjectName(QStringLiteral("elementType"));
    elementLabel_->setBuddy(elementType_);
    // These six widgets are shown or hidden by UpdateSizeFields as the data type changes.
    for (QWidget *w : {static_cast<QWidget *>(widthLabel_),
                       static_cast<QWidget *>(width_),
                       static_cast<QWidget *>(lengthLabel_),
                       static_cast<QWidget *>(length_),
                       static_cast<QWidget *>(elementLabel_),
                       static_cast<QWidget *>(elementType_)})
        KeepPlaceWhenHidden(*w);

    auto *commentLabel = new QLabel(QStringLiteral("Co&mment"), this);
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("comment"));
    comment_->setTabChangesFocus(true);
    commentLabel->setBuddy(comment_);

    new_ = new QPushButton(QStringLiteral("&New"), this);
    new_->setObjectName(QStringLiteral("new"));
    delete_ = new QPushButton(QStringLiteral("&Delete"), this);
    delete_->setObjectName(QStringLiteral("delete"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("close"));
    // Enter closes the dialog from any field; the other buttons act only when pressed.
    new_->setAutoDefault(false);
    delete_->setAutoDefault(false);
    close_->setDefault(true);

    auto *typeLayout = new QGridLayout(typeGroup);
    typeLayout->addWidget(dataType_, 0, 0, 1, 2);
    typeLayout->addWidget(widthLabel_, 1, 0);
    typeLayout->addWidget(width_, 1, 1);
    typeLayout->addWidget(lengthLabel_, 2, 0);
    typeLayout->addWidget(length_, 2, 1);
    typeLayout->addWidget(elementLabel_, 3, 0);
    typeLayout->addWidget(elementType_, 3, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(ownerPrompt);
    left->addWidget(owners_);
    left->addWidget(ownerCaption_);
    left->addWidget(attributes_, 1);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    auto *flags = new QHBoxLayout;
    flags->addWidget(primaryKey_);
    flags->addWidget(allowNull_);
    flags->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(nameRow);
    right->addLayout(flags);
    right->addWidget(typeGroup);
    right->addWidget(commentLabel);
    right->addWidget(comment_, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Filling and clearing the owner box and the list also change their current index and row. The
    // guard keeps those changes from re-running the choose handlers.
    connect(owners_, &QComboBox::currentIndexChanged, this, [this] {
        if (!refreshing_)
            ChooseOwner();
    });
    connect(attributes_, &QListWidget::currentRowChanged, this, [this] {
        if (!refreshing_)
            ChooseAttribute();
    });
    // textEdited and clicked fire only on user action, so their handlers skip the refreshing_
    // check. textChanged and currentIndexChanged also fire when the code sets a value, so
    // CommentChanged, DataTypeChosen and ElementTypeChosen check it.
    connect(name_, &QLineEdit::textEdited, this, &AttributeDialog::NameEdited);
    connect(comment_, &QPlainTextEdit::textChanged, this, &AttributeDialog::CommentChanged);
    connect(dataType_, &QComboBox::currentIndexChanged, this, &AttributeDialog::DataTypeChosen);
    connect(
        elementType_, &QComboBox::currentIndexChanged, this, &AttributeDialog::ElementTypeChosen);
    connect(length_, &QLineEdit::textEdited, this, &AttributeDialog::LengthEdited);
    connect(width_, &QLineEdit::textEdited, this, &AttributeDialog::WidthEdited);
    connect(primaryKey_, &QCheckBox::clicked, this, &AttributeDialog::PrimaryKeyClicked);
    connect(allowNull_, &QCheckBox::clicked, this, &AttributeDialog::AllowNullClicked);
    connect(new_, &QPushButton::clicked, this, &AttributeDialog::NewAttribute);
    connect(delete_, &QPushButton::clicked, this, &AttributeDialog::DeleteAttribute);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    {
        // FillOwners leaves no owner selected. ChooseOwner then runs once with that state, leaving
        // the list empty and New disabled, and ShowAttribute sets the fields for Current().
        const QScopedValueRollback guard(refreshing_, true);
        FillTypes(*dataType_);
        FillTypes(*elementType_);
        FillOwners();
    }
    ChooseOwner();
    ShowAttribute();
}

NorvaneDoc *AttributeDialog::Doc() const
{
    // Null when there is no session or when it has announced it is closing, which makes Current()
    // and Owner() null as well.
    return session_ && !sessionClosing_ ? &session_->Doc() : nullptr;
}

Attribute *AttributeDialog::Current() const
{
    NorvaneDoc *doc = Doc();
    // Found again by id each time, so an attribute that was deleted in the meantime gives null.
    return doc ? doc->FindAttribute(currentId_) : nullptr;
}

DiagramObject *AttributeDialog::Owner() const
{
    NorvaneDoc *doc = Doc();
    // An id that names an object of any other type counts as no owner.
    DiagramObject *owner = doc ? doc->FindObject(ownerId_) : nullptr;
    if (owner && owner->GetType() != ObjectType::Entity
        && owner->GetType() != ObjectType::Relationship)
        return nullptr;
    return owner;
}

void AttributeDialog::SetStart(int32_t ownerId, int32_t attributeId)
{
    // -1 means there is nothing to preselect, and the dialog keeps its current state.
    if (ownerId == -1)
        return;
    {
        const QScopedValueRollback guard(refreshing_, true);
        // findData returns -1 for an unknown id, which leaves no owner selected. The guard lets
        // ChooseOwner run below exactly once.
        owners_->setCurrentIndex(owners_->findData(ownerId));
    }
    ChooseOwner();
    if (attributeId == -1)
        return;
    const int row = RowOf(*attributes_, attributeId);
    // An attribute that does not belong to the chosen owner leaves nothing selected in the list.
    if (row < 0)
        return;
    SelectQuietly(*attributes_, row);
    ChooseAttribute();
}

void AttributeDialog::FillOwners()
{
    owners_->clear();
    if (NorvaneDoc *doc = Doc()) {
        // Entities and relationships share one list and are told apart only through the objects
        // their ids find.
        for (const Entity *entity : doc->GetEntities())
            InsertSorted(*owners_, QString::fromStdString(entity->Name()), entity->Id());
        for (const Relationship *relationship : doc->GetRelationships())
            InsertSorted(
                *owners_, QString::fromStdString(relationship->Name()), relationship->Id());
    }
    owners_->setCurrentIndex(-1);
}

int32_t AttributeDialog::OwnerIdAt(int index) const
{
    // -1 stands for no selection, and Owner() turns it into null.
    return index >= 0 ? owners_->itemData(index).toInt() : -1;
}

void AttributeDialog::ChooseOwner()
{
    // currentId_ is left unchanged, so the fields keep showing and editing the attribute chosen
    // before, even when it belongs to another owner.
    ownerId_ = OwnerIdAt(owners_->currentIndex());
    const QScopedValueRollback guard(refreshing_, true);
    attributes_->clear();
    const DiagramObject *owner = Owner();
    new_->setEnabled(owner != nullptr);
    if (!owner) {
        ownerCaption_->clear();
        ownerCaption_->hide();
        return;
    }
    const auto &list = owner->GetType() == ObjectType::Entity
                           ? static_cast<const Entity *>(owner)->Attributes()
                           : static_cast<const Relationship *>(owner)->Attributes();
    for (const Attribute *attribute : list)
        InsertSorted(*attributes_, QString::fromStdString(attribute->Name()), attribute->Id());
    // No row is current, and the fields are not refreshed here.
    attributes_->setCurrentRow(-1);
    const bool entity = owner->GetType() == ObjectType::Entity;
    ownerCaption_->setText(
        QStringLiteral("Attributes of ")
        + (entity ? QStringLiteral("Entity\n") : QStringLiteral("Relationship\n"))
        + ItemName(*owner));
    ownerCaption_->show();
}

void AttributeDialog::ChooseAttribute()
{
    const int32_t id = IdAt(*attributes_, attributes_->currentRow());
    NorvaneDoc *doc = Doc();
    // currentId_ becomes -1 for an empty selection or an id the document no longer holds.
    currentId_ = doc && doc->FindAttribute(id) ? id : -1;
    ShowAttribute();
}

void AttributeDialog::ShowAttribute()
{
    // Setting the widgets below fires their change signals; the guard keeps those from writing
    // back to the attribute.
    const QScopedValueRollback guard(refreshing_, true);
    new_->setEnabled(Owner() != nullptr);
    const Attribute *attribute = Current();
    for (QWidget *w : {static_cast<QWidget *>(name_),
                       static_cast<QWidget *>(dataType_),
                       static_cast<QWidget *>(comment_),
                       static_cast<QWidget *>(allowNull_),
                       static_cast<QWidget *>(delete_)})
        w->setEnabled(attribute != nullptr);
    if (attribute) {
        name_->setText(QString::fromStdString(attribute->Name()));
        // A type code that is not offered finds no item and leaves the box at -1, which
        // DataTypeChosen ignores.
        dataType_->setCurrentIndex(dataType_->findData(attribute->DataTypeCode()));
        // A key belongs to an entity: an attribute of a relationship shows none, whatever it
        // stores, and keeps what it stores.
        const bool ofEntity = attribute->IsEntityAttribute();
        primaryKey_->setEnabled(ofEntity);
        primaryKey_->setChecked(ofEntity && attribute->IsPrimaryKey());
        allowNull_->setChecked(attribute->AllowsNull());
        comment_->setPlainText(EditorText(attribute->Text()));
        // Focus and selection go to the name, so typing replaces it straight away.
        name_->setFocus();
        name_->selectAll();
    } else {
        primaryKey_->setEnabled(false);
        name_->clear();
        comment_->clear();
        dataType_->setCurrentIndex(0);
        primaryKey_->setChecked(false);
        allowNull_->setChecked(false);
    }
    UpdateSizeFields();
}

void AttributeDialog::UpdateSizeFields()
{
    const QScopedValueRollback guard(refreshing_, true);
    const Attribute *attribute = Current();
    // Example: WidthAndLength shows width and length, LengthAndElementType shows length and
    // element type, and any other value besides None shows length alone. With no attribute
    // everything is hidden.
    const SizeParameters parameters
        = attribute ? DataTypeParameters(attribute->DataTypeCode()) : SizeParameters::None;
    const bool decimal
        = attribute && attribute->DataTypeCode() == static_cast<int32_t>(DataType::Decimal);
    const bool showWidth = parameters == SizeParameters::WidthAndLength;
    const bool showLength = parameters != SizeParameters::None;
    const bool showElement = parameters == SizeParameters::LengthAndElementType;
    // Decimal alone relabels its two fields as precision and scale.
    widthLabel_->setText(decimal ? QStringLiteral("Precision") : QStringLiteral("Width"));
    lengthLabel_->setText(decimal ? QStringLiteral("Scale") : QStringLiteral("Length"));
    widthLabel_->setVisible(showWidth);
    width_->setVisible(showWidth);
    lengthLabel_->setVisible(showLength);
    length_->setVisible(showLength);
    elementLabel_->setVisible(showElement);
    elementType_->setVisible(showElement);
    // The fields a type does not use were emptied when the type was chosen; showing an
    // attribute writes nothing.
    elementType_->setCurrentIndex(elementType_->findData(attribute ? attribute->ElementType() : 0));
    length_->setText(attribute ? QString::fromStdString(attribute->Length()) : QString());
    width_->setText(attribute ? QString::fromStdString(attribute->Width()) : QString());
}

void AttributeDialog::NameEdited(const QString &text)
{
    Attribute *attribute = Current();
    if (!attribute)
        return;
    // Doc() is not null here, since Current() found the attribute through it.
    DiagramEdits(*Doc()).SetName(*attribute, text.toStdString());
    // Only the list of the attribute's own owner shows it; after another owner was chosen the
    // list shows that owner's attributes and gains no entry.
    const int row = RowOf(*attributes_, attribute->Id());
    if (row < 0)
        return;
    const QScopedValueRollback guard(refreshing_, true);
    // The entry is removed and inserted again so its position follows the new name. Quiet
    // selection avoids ChooseAttribute, which would reset the name and select all of it while the
    // user is typing.
    delete attributes_->takeItem(row);
    SelectQuietly(*attributes_, InsertSorted(*attributes_, text, attribute->Id()));
}

void AttributeDialog::CommentChanged()
{
    Attribute *attribute = Current();
    if (refreshing_ || !attribute)
        return;
    // The comment is written on each keystroke, converted with StoredText.
    DiagramEdits(*Doc()).SetText(*attribute, StoredText(comment_->toPlainText()));
}

void AttributeDialog::DataTypeChosen(int index)
{
    Attribute *attribute = Current();
    // index is -1 when the box has no current item, and there is then no type to store.
    if (refreshing_ || !attribute || index < 0)
        return;
    DiagramEdits(*Doc()).SetDataType(*attribute,
                                     static_cast<DataType>(dataType_->itemData(index).toInt()));
    // The fields shown change to those the new type uses.
    UpdateSizeFields();
}

void AttributeDialog::ElementTypeChosen(int index)
{
    Attribute *attribute = Current();
    if (refreshing_ || !attribute || index < 0)
        return;
    DiagramEdits(*Doc()).SetElementType(
        *attribute, static_cast<DataType>(elementType_->itemData(index).toInt()));
    UpdateSizeFields();
}

void AttributeDialog::LengthEdited(const QString &text)
{
    if (Attribute *attribute = Current())
        DiagramEdits(*Doc()).SetLength(*attribute, text.toStdString());
}

void AttributeDialog::WidthEdited(const QString &text)
{
    if (Attribute *attribute = Current())
        DiagramEdits(*Doc()).SetWidth(*attribute, text.toStdString());
}

void AttributeDialog::PrimaryKeyClicked(bool checked)
{
    Attribute *attribute = Current();
    // Checked again here even though the box is disabled for relationship attributes.
    if (attribute && attribute->IsEntityAttribute())
        DiagramEdits(*Doc()).SetPrimaryKey(*attribute, checked);
}

void AttributeDialog::AllowNullClicked(bool checked)
{
    if (Attribute *attribute = Current())
        DiagramEdits(*Doc()).SetAllowNull(*attribute, checked);
}

void AttributeDialog::NewAttribute()
{
    DiagramObject *owner = Owner();
    // The view is needed to place the new attribute.
    if (!owner || !view_)
        return;
    // Placed in the view's visible area; an entity owner's relationship ends are placed again.
    const Attribute *attribute = DiagramEdits(*Doc()).NewAttribute(*owner, *view_);
    if (!attribute)
        return;
    currentId_ = attribute->Id();
    // The entry is selected quietly after the fields are shown, so ChooseAttribute does not run a
    // second time.
    const int row
        = InsertSorted(*attributes_, QString::fromStdString(attribute->Name()), attribute->Id());
    ShowAttribute();
    SelectQuietly(*attributes_, row);
}

void AttributeDialog::DeleteAttribute()
{
    Attribute *attribute = Current();
    if (!attribute
        || !ConfirmDelete(
            this, QStringLiteral("Are you sure you want to delete the selected Attribute?")))
        return;
    // The entry removed is the deleted attribute's own. When the list shows another owner's
    // attributes it keeps all of them, and nothing is selected afterwards.
    int row = RowOf(*attributes_, attribute->Id());
    if (row >= 0) {
        const QScopedValueRollback guard(refreshing_, true);
        delete attributes_->takeItem(row);
        // Example: with three entries, removing row 2 leaves two, and min gives row 1, the entry
        // above. Removing the only entry gives -1, so nothing is selected.
        row = std::min(row, attributes_->count() - 1);
    }
    DiagramEdits(*Doc()).Delete(*attribute);
    // currentId_ is cleared before ChooseAttribute, so the fields are never shown for the deleted
    // attribute even when no row is selected.
    currentId_ = -1;
    SelectQuietly(*attributes_, row);
    ChooseAttribute();
    // Runs after the deletion and only when the chosen owner is an entity.
    ReleaseEnds();
}

void AttributeDialog::ReleaseEnds()
{
    DiagramObject *owner = Owner();
    if (owner && owner->GetType() == ObjectType::Entity)
        DiagramEdits(*Doc()).ReleaseEnds(static_cast<Entity &>(*owner));
}

} // namespace norvane
