#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <set>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace norvane {

class DocumentSession;
class Entity;
class NorvaneDoc;
class NorvaneView;

// Browses the entities of a document, creates, deletes and renames them, edits their comment and
// kind, opens the attribute editor for one of them, and builds generalization hierarchies:
// a supertype's subtypes are moved between its Subtypes and Non-Subtypes lists. Every change is
// written into the diagram at once; the dialog only closes. Run it through RunEntityEditor,
// which makes the run one undo step.
//
// The dialog keeps identifiers, not items, so that nothing it holds outlives a deletion.
class EntityDialog : public QDialog
{
    Q_OBJECT

public:
    EntityDialog(NorvaneView &view, QWidget *parent = nullptr);

    // Shows this entity, as the dialog does when it opens for it; -1 for none.
    void SetStartEntity(int32_t entityId);

    int32_t CurrentId() const { return currentId_; }

    // However the dialog ends (Close, Escape, the window's close button), the entities made
    // supertypes in it have their hierarchy bars placed under their boxes again.
    void done(int result) override;

private:
    NorvaneDoc *Doc() const;
    Entity *Current() const;

    void SelectionChanged();
    void Refresh();
    void RefreshHierarchy();

    void NameEdited(const QString &text);
    void CommentChanged();
    void SupertypeClicked(bool checked);
    void KindClicked();
    void DisjointClicked(bool checked);
    void CompleteClicked(bool checked);
    void MakeSubtype();
    void MakeNonSubtype();
    void NewEntity();
    void DeleteEntity();
    void EditAttributes();

    QPointer<NorvaneView> view_;
    QPointer<DocumentSession> session_;
    bool sessionClosing_ = false;
    int32_t currentId_ = -1;
    // Entities made supertypes since the dialog opened and not unmade since.
    std::set<int32_t> newSupertypes_;
    // Set while the dialog fills its own controls, whose change signals are then no edits.
    bool refreshing_ = false;

    QListWidget *entities_;
    QLineEdit *name_;
    QCheckBox *supertype_;
    QRadioButton *regular_;
    QRadioButton *weak_;
    QPlainTextEdit *comment_;
    QListWidget *subtypes_;
    QListWidget *nonSubtypes_;
    QPushButton *toNonSubtype_;
    QPushButton *toSubtype_;
    QCheckBox *disjoint_;
    QCheckBox *complete_;
    QPushButton *close_;
    QPushButton *new_;
    QPushButton *delete_;
    QPushButton *attributes_;
};

} // namespace norvane
