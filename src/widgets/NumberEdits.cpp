/*
 * Reads numbers from typed text at the moment Value is called, giving either the number or a
 * refusal. TSpinEdit parses through WholeNumberOf, both for Value and for stepping, while
 * TDistanceEdit checks the text against a pattern of its own.
 */
#include "widgets/NumberEdits.h"

#include "platform/base/Text.h"

#include <QRegularExpression>

TResult<std::int64_t> WholeNumberOf(const QString& text)
{
    if (const std::optional<std::int64_t> number = ParseWholeNumber(text.toStdString()))
        return *number;
    return Refused("must be a whole number");
}

TSpinEdit::TSpinEdit(const QString& name, std::int64_t value)
{
    setObjectName(name);
    SetValue(value);
}

void TSpinEdit::SetRange(std::int64_t least, std::int64_t most)
{
    // A text already outside the new range stays as it is; Value refuses it, and a step brings it
    // back inside.
    FLeast = least;
    FMost = most;
}

void TSpinEdit::SetValue(std::int64_t value)
{
    lineEdit()->setText(QString::number(value));
}

TResult<std::int64_t> TSpinEdit::Value() const
{
    TResult<std::int64_t> number = WholeNumberOf(text());
    if (number && (*number < FLeast || *number > FMost))
        return Refused(fmt::format("must be from {} to {}", FLeast, FMost));
    return number;
}

void TSpinEdit::stepBy(int steps)
{
    // A text that is no whole number steps from 0.
    const std::int64_t value = WholeNumberOf(text()).ValueOr(0);
    // Compared by subtraction, since value + steps could overflow near the 64-bit limits. In a
    // range of 1 to 10, 9 plus 3 stops at 10, and 50 minus 1 gives 49, which the clamp turns into
    // 10.
    const bool atTheEnd = steps > 0 ? value > FMost - steps : value < FLeast - steps;
    SetValue(atTheEnd ? (steps > 0 ? FMost : FLeast) : std::clamp(value + steps, FLeast, FMost));
    selectAll();
}

// As wide as an everyday number needs, not as the widest possible one.
QSize TSpinEdit::sizeHint() const
{
    const QString digits(std::clamp<qsizetype>(text().size(), 7, 20), '0');
    return {fontMetrics().horizontalAdvance(digits) + 30, QAbstractSpinBox::sizeHint().height()};
}

TDistanceEdit::TDistanceEdit(const QString& name, double distance) : FGiven(distance)
{
    setObjectName(name);
    // setText leaves the edit unmodified, which Value relies on. QString::number writes a point in
    // any locale, hence the replacement.
    setText(QString::number(distance, 'f', 3).replace('.', locale().decimalPoint()));
}

// Only the system's own decimal separator: where that is a comma, "3.625" may as well mean 3625.
TResult<double> TDistanceEdit::Value() const
{
    // A distance of 2.34567 is shown as 2.346 and, untouched, comes back as 2.34567.
    if (!isModified())
        return FGiven;
    const QString point = locale().decimalPoint();
    const QRegularExpression plain(QString(R"(^[+-]?\d{0,12}(%1\d{0,3})?$)").arg(QRegularExpression::escape(point)));
    QString typed = text().trimmed();
    bool isNumber = plain.match(typed).hasMatch();
    const double distance = isNumber ? typed.replace(point, ".").toDouble(&isNumber) : 0;
    if (!isNumber)
        return Refused(fmt::format("must be a number with at most 3 decimals, such as 1{}5", point.toStdString()));
    return distance;
}
