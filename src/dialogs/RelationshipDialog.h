#pragma once

#include <QDialog>
#include <QPointer>

#include <array>
#include <cstdint>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace norvane {

class NorvaneDoc;
class NorvaneView;
class Relationship;

// Picks a relationship of the document from a list, creates and deletes relationships, and
// edits the current one's name, type, comment, end entities and end marks. Every change is
// written at once; the dialog only closes.
class RelationshipDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens with no relationship chosen.
    explicit RelationshipDialog(NorvaneView &view, QWidget *parent = nullptr);

    // Chooses the relationship to show first; an identifier of no relationship changes nothing.
    void SetStart(int32_t relationshipId);

    // The relationship being edited, or none.
    Relationship *Current() const;

private:
    struct EndControls
    {
        QComboBox *entity = nullptr;
        QRadioButton *one = nullptr;
        QRadioButton *many = nullptr;
        QRadioButton *mandatory = nullptr;
        QRadioButton *optional = nullptr;
        QButtonGroup *cardinality = nullptr;
        QButtonGroup *participation = nullptr;
    };

    QWidget *MakeEndBox(int which);
    void FillLists();
    void ChooseRelationship();
    void ShowRelationship();
    void UpdateEndControls();
    void SelectListRow(int row);

    void NameEdited(const QString &text);
    void CommentEdited();
    void EntityChosen(int which);
    void NewRelationship();
    void DeleteRelationship();
    void EditAttributes();

    NorvaneDoc &doc_;
    QPointer<NorvaneView> view_;
    // An identifier rather than a pointer: the item is looked up afresh for every event.
    int32_t currentId_ = -1;
    // Set while the dialog fills its own fields, so that doing so writes nothing back.
    bool showing_ = false;

    QListWidget *list_;
    QLineEdit *name_;
    QRadioButton *regular_;
    QRadioButton *identifying_;
    QButtonGroup *kind_;
    QPlainTextEdit *comment_;
    std::array<EndControls, 2> ends_;
    QPushButton *close_;
    QPushButton *new_;
    QPushButton *delete_;
    QPushButton *attributes_;
};

} // namespace norvane
