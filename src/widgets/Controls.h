// The controls that windows are made of, each with its object name. A layout gives them their parent.
#pragma once

#include "platform/base/Text.h"
#include "widgets/uResources.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

template <class T, class... TArgs>
T* New(const QString& name, TArgs&&... args)
{
    auto* object = new T(std::forward<TArgs>(args)...);
    object->setObjectName(name);
    return object;
}

// Shows its text as it is, never as markup.
QLabel* NewLabel(const QString& name, const QString& text = {});
// One that ends in an ellipsis where it does not fit, and so never widens its window.
QLabel* NewElidedLabel(const QString& name, const QString& text);
QLabel* Bold(QLabel* label);
QLineEdit* NewEdit(const QString& name, const std::string& text = {});
QLineEdit* NewUpperCaseEdit(const QString& name, const std::string& text = {});
// Nothing is chosen unless `chosen` is one of the items.
QComboBox* NewPickList(const QString& name, const TTexts& items, const std::string& chosen = {});
QPushButton* NewButton(const QString& name, const QString& caption, TGlyph glyph = TGlyph::None);
QGroupBox* NewGroup(const QString& name, const QString& caption, QLayout* content);
// The line below a list; set it with showMessage.
QStatusBar* NewStatusBar();

// Turns what is typed or pasted into upper case. A text set by the program stays as it is stored.
void ForceUpperCase(QLineEdit* edit);

// Several lines of text. A text that the user has not touched comes back exactly, line ends included.
class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(const QString& name, const std::string& text = {});

    void SetText(const std::string& text);
    std::string Text() const;

    QSize sizeHint() const override;

private:
    std::string FGiven;
    QString FGivenAsShown;
};

inline std::string TextOf(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

inline std::string TextOf(const QComboBox* box)
{
    return box->currentText().toStdString();
}

struct TFormRow {
    QLabel* Label;
    QWidget* Editor;
};

// Labels on the left, their editors on the right.
QFormLayout* NewForm(std::initializer_list<TFormRow> rows);

struct TCommand {
    QString Name;
    QString Caption;
    QString Hint;
    TGlyph Glyph = TGlyph::None;
};

// Does nothing while another command of the owner's window is running. Being modal is not enough for that: input that
// was already waiting still arrives after a dialog has closed, and before the command that opened it has gone on.
void RunCommand(QWidget* owner, const std::function<void()>& execute);

// Both run `execute` as a command.
QAction* NewAction(QWidget* owner, const TCommand& command, std::function<void()> execute);
void OnClick(QAbstractButton* button, std::function<void()> execute);

inline constexpr QAction* Separator = nullptr;
QMenu* NewMenu(QWidget* owner, const QString& name, const std::vector<QAction*>& actions, const QString& title = {});
