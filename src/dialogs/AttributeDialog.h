#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace norvane {

class Attribute;
class DiagramObject;
class DocumentSession;
class NorvaneDoc;
class NorvaneView;

// Lists the attributes of one owner (an entity or a relationship), creates and deletes them, and
// edits one attribute: name, key and null flags, data type with the size fields it uses, comment.
// Every change is written into the diagram at once; the dialog only closes. Run it through
// RunAttributeEditor, which makes the run one undo step.
//
// The dialog keeps identifiers, not items, so that nothing it holds outlives a deletion.
class AttributeDialog : public QDialog
{
    Q_OBJECT

public:
    AttributeDialog(NorvaneView &view, QWidget *parent = nullptr);

    // Chooses the owner and shows an attribute of it, as the dialog does when it opens for them;
    // -1 for none. An identifier that names nothing in the lists is not selected.
    void SetStart(int32_t ownerId, int32_t attributeId);

    int32_t OwnerId() const { return ownerId_; }
    int32_t CurrentId() const { return currentId_; }

private:
    NorvaneDoc *Doc() const;
    Attribute *Current() const;
    DiagramObject *Owner() const;

    int32_t OwnerIdAt(int index) const;
    void FillOwners();
    void ChooseOwner();
    void ChooseAttribute();
    void ShowAttribute();
    void UpdateSizeFields();

    void NameEdited(const QString &text);
    void CommentChanged();
    void DataTypeChosen(int index);
    void ElementTypeChosen(int index);
    void LengthEdited(const QString &text);
    void WidthEdited(const QString &text);
    void PrimaryKeyClicked(bool checked);
    void AllowNullClicked(bool checked);
    void NewAttribute();
    void DeleteAttribute();
    // The relationship ends at an entity owner are placed again: its box changed size.
    void ReleaseEnds();

    QPointer<NorvaneView> view_;
    QPointer<DocumentSession> session_;
    bool sessionClosing_ = false;
    int32_t ownerId_ = -1;
    int32_t currentId_ = -1;
    // Set while the dialog fills its own controls, whose change signals are then no edits.
    bool refreshing_ = false;

    QComboBox *owners_;
    QLabel *ownerCaption_;
    QListWidget *attributes_;
    QLineEdit *name_;
    QCheckBox *primaryKey_;
    QCheckBox *allowNull_;
    QComboBox *dataType_;
    QLabel *widthLabel_;
    QLineEdit *width_;
    QLabel *lengthLabel_;
    QLineEdit *length_;
    QLabel *elementLabel_;
    QComboBox *elementType_;
    QPlainTextEdit *comment_;
    QPushButton *close_;
    QPushButton *new_;
    QPushButton *delete_;
};

} // namespace norvane
