#include "widgets/NumberEdits.h"

#include "platform/base/Text.h"

#include <QLineEdit>

#include <limits>

TWideSpinEdit::TWideSpinEdit(const QString& name, std::int64_t value)
{
    setObjectName(name);
    SetValue(value);
}

void TWideSpinEdit::SetValue(std::int64_t value)
{
    lineEdit()->setText(QString::number(value));
}

void TWideSpinEdit::stepBy(int steps)
{
    using TLimits = std::numeric_limits<std::int64_t>;
    const std::int64_t value = ParseWholeNumber(text().toStdString()).value_or(0);
    if (steps > 0 ? value <= TLimits::max() - steps : value >= TLimits::min() - steps)
        SetValue(value + steps);
    selectAll();
}

QValidator::State TWideSpinEdit::validate(QString& text, int&) const
{
    if (text.isEmpty() || text == "-")
        return QValidator::Intermediate;
    return ParseWholeNumber(text.toStdString()) ? QValidator::Acceptable : QValidator::Invalid;
}

QSize TWideSpinEdit::sizeHint() const
{
    const QString digits(std::max<qsizetype>(text().size(), 7), '0');
    return {fontMetrics().horizontalAdvance(digits) + 30, QAbstractSpinBox::sizeHint().height()};
}

TDistanceEdit::TDistanceEdit(const QString& name, double distance) : FGiven(distance)
{
    const double limit = std::max(1e9, std::abs(distance));
    setObjectName(name);
    setButtonSymbols(NoButtons);
    setDecimals(3);
    setRange(-limit, limit);
    setValue(distance);
    // Typing the digits that are shown is an edit too, though the value stays.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { FEdited = true; });
    connect(this, &QDoubleSpinBox::valueChanged, this,
            [this, shown = value()](double now) { FEdited |= now != shown; });
}
