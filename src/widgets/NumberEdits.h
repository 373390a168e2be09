// Editors for numbers. They take whatever is typed and never mend it, since "1,5" without its comma is another number:
// the text is the value, or it is refused when it is read. A failure completes the sentence "<The field> ...".
#pragma once

#include "platform/base/Result.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

#include <limits>

TResult<std::int64_t> WholeNumberOf(const QString& text);

class TSpinEdit : public QAbstractSpinBox {
public:
    explicit TSpinEdit(const QString& name, std::int64_t value = 0);

    // Without it, any 64-bit number.
    void SetRange(std::int64_t least, std::int64_t most);
    void SetValue(std::int64_t value);
    TResult<std::int64_t> Value() const;

    using QAbstractSpinBox::lineEdit;
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::int64_t FLeast = std::numeric_limits<std::int64_t>::min();
    std::int64_t FMost = std::numeric_limits<std::int64_t>::max();
};

// Shows three decimals of a distance that may have more, and gives that back as it was unless the user edits it.
class TDistanceEdit : public QLineEdit {
public:
    TDistanceEdit(const QString& name, double distance);

    TResult<double> Value() const;

private:
    double FGiven;
};
