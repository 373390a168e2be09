/*
 * Gives the add, edit and delete dialogs their shared wording and behaviour, chosen by TEditMode.
 * The mode fixed at construction picks the button caption and the failure text here, and in the
 * header's Write it picks the database operation. Delete mode also locks the contents of Body as
 * the dialog is shown.
 */
#include "editors/page/RecordDialog.h"

#include "widgets/Theme.h"

namespace {

struct TModeTexts {
    const char* Title;
    const char* OkCaption;
    const char* Failure;
};

const TModeTexts& TextsOf(TEditMode mode)
{
    // Indexed by the enum's value, so the rows must stay in the order Add, Edit, Delete, and a new
    // mode needs a row of its own.
    static constexpr TModeTexts texts[] = {
        {"New", "Add", "Error adding %s"},
        {"Edit", "Update", "Error updating %s"},
        {"Delete", "Delete", "Error deleting %s"},
    };
    return texts[int(mode)];
}

} // namespace

QString RecordTitle(TEditMode mode, const char* noun, TID id)
{
    return id > 0 ? Format("%s %s (%d)", TextsOf(mode).Title, noun, id) : Format("%s %s", TextsOf(mode).Title, noun);
}

TRecordDialog::TRecordDialog(QWidget* parent, TEditMode mode, const QString& title, TDialogKeys keys)
    : TDialog(parent, title, TextsOf(mode).OkCaption, keys), FMode(mode)
{
}

QString TRecordDialog::FailureText(const char* noun) const
{
    return Format(TextsOf(FMode).Failure, noun);
}

QLabel* TRecordDialog::NewListNote(const TTexts& notes)
{
    QLabel* note = NewLabel("lbl_ListNote");
    note->setParent(this); // so that showing it opens no window of its own
    note->setWordWrap(true);
    note->setStyleSheet("padding: 6px; background: " + ThemeRed.name());
    SetListNote(note, notes);
    return note;
}

void TRecordDialog::SetListNote(QLabel* note, const TTexts& notes) const
{
    TTexts said;
    // Empty texts are dropped before joining, so {"", "a", "b"} gives two lines with no blank one
    // above them.
    std::ranges::copy_if(notes, std::back_inserter(said), [](const std::string& text) { return !text.empty(); });
    note->setText(Qs(fmt::format("{}", fmt::join(said, "\n"))));
    note->setVisible(FMode != TEditMode::Delete && !said.empty());
}

void TRecordDialog::showEvent(QShowEvent* event)
{
    // Done on showing rather than in the constructor, because derived constructors add their
    // widgets to Body only after this base has been built.
    if (FMode == TEditMode::Delete) {
        FocusForConfirming();
        QPalette legible; // what is about to be deleted must be easy to read
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            legible.setColor(QPalette::Disabled, role, legible.color(QPalette::Active, role));
        for (QWidget* widget : WidgetsOf(Body)) {
            widget->setEnabled(false);
            widget->setPalette(legible);
        }
    }
    TDialog::showEvent(event);
}

TModalResult RecordNotAssigned(QWidget* parent)
{
    ShowError(parent, "Record not assigned");
    return mrAbort;
}

QGroupBox* NewNotesGroup(TMemo* notes)
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(notes);
    notes->setAccessibleName("Notes");
    return NewGroup("grp_Notes", "  Notes  ", layout);
}
