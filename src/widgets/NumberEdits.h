// Editors for stored numbers. Whatever the number is, it comes back as it was unless the user changes it.
#pragma once

#include <QDoubleSpinBox>

// For any 64-bit number. Its text is its value, and may be no number at all.
class TWideSpinEdit : public QAbstractSpinBox {
public:
    TWideSpinEdit(const QString& name, std::int64_t value);

    void SetValue(std::int64_t value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& text, int& position) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// Shows three decimals of a distance that may have more.
class TDistanceEdit : public QDoubleSpinBox {
public:
    TDistanceEdit(const QString& name, double distance);

    double Distance() const { return FEdited ? value() : FGiven; }

private:
    double FGiven;
    bool FEdited = false;
};
