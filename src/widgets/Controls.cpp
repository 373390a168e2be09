#include "widgets/Controls.h"

#include <QPainter>
#include <QScopeGuard>
#include <QValidator>

namespace {

class TUpperCaseValidator : public QValidator {
public:
    explicit TUpperCaseValidator(QLineEdit* edit) : QValidator(edit), FEdit(edit) {}

    State validate(QString& text, int&) const override
    {
        if (FEdit->isModified())
            std::ranges::transform(text, text.begin(), [](QChar c) { return c.toUpper(); });
        return Acceptable;
    }

private:
    QLineEdit* FEdit;
};

class TElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawText(rect(), int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

} // namespace

QLabel* NewLabel(const QString& name, const QString& text)
{
    auto* label = New<QLabel>(name, text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* NewElidedLabel(const QString& name, const QString& text)
{
    QLabel* label = New<TElidedLabel>(name, text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* Bold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLineEdit* NewEdit(const QString& name, const std::string& text)
{
    return New<QLineEdit>(name, Qs(text));
}

QLineEdit* NewUpperCaseEdit(const QString& name, const std::string& text)
{
    QLineEdit* edit = NewEdit(name, text);
    ForceUpperCase(edit);
    return edit;
}

void ForceUpperCase(QLineEdit* edit)
{
    edit->setValidator(new TUpperCaseValidator(edit));
}

QComboBox* NewPickList(const QString& name, const TTexts& items, const std::string& chosen)
{
    auto* box = New<QComboBox>(name);
    for (const std::string& item : items)
        box->addItem(Qs(item));
    box->setCurrentIndex(box->findText(Qs(chosen)));
    return box;
}

QPushButton* NewButton(const QString& name, const QString& caption, TGlyph glyph)
{
    auto* button = New<QPushButton>(name, Glyph(glyph), caption);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* NewGroup(const QString& name, const QString& caption, QLayout* content)
{
    auto* group = New<QGroupBox>(name, caption);
    group->setLayout(content);
    return group;
}

QStatusBar* NewStatusBar()
{
    auto* bar = New<QStatusBar>("StatusBar1");
    bar->setSizeGripEnabled(false);
    return bar;
}

TMemo::TMemo(const QString& name, const std::string& text)
{
    setObjectName(name);
    setTabChangesFocus(true);
    SetText(text);
}

void TMemo::SetText(const std::string& text)
{
    setPlainText(Qs(text));
    FGiven = text;
    FGivenAsShown = toPlainText();
}

std::string TMemo::Text() const
{
    return toPlainText() == FGivenAsShown ? FGiven : toPlainText().toStdString();
}

QSize TMemo::sizeHint() const
{
    return {280, 6 * fontMetrics().lineSpacing()};
}

QFormLayout* NewForm(std::initializer_list<TFormRow> rows)
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& [label, editor] : rows) {
        editor->setAccessibleName(label->text());
        form->addRow(label, editor);
    }
    return form;
}

void RunCommand(QWidget* owner, const std::function<void()>& execute)
{
    constexpr char running[] = "CommandRunning";
    QWidget* window = owner->window();
    if (window->property(running).toBool())
        return;
    window->setProperty(running, true);
    const auto ended = qScopeGuard([&] { window->setProperty(running, false); });
    execute();
}

QAction* NewAction(QWidget* owner, const TCommand& command, std::function<void()> execute)
{
    auto* action = New<QAction>(command.Name, Glyph(command.Glyph), command.Caption, owner);
    action->setToolTip(command.Hint);
    QObject::connect(action, &QAction::triggered, owner,
                     [owner, execute = std::move(execute)] { RunCommand(owner, execute); });
    return action;
}

void OnClick(QAbstractButton* button, std::function<void()> execute)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, execute = std::move(execute)] { RunCommand(button, execute); });
}

QMenu* NewMenu(QWidget* owner, const QString& name, const std::vector<QAction*>& actions, const QString& title)
{
    auto* menu = New<QMenu>(name, title, owner);
    menu->setToolTipsVisible(true);
    for (QAction* action : actions) {
        if (action == Separator)
            menu->addSeparator();
        else
            menu->addAction(action);
    }
    return menu;
}
