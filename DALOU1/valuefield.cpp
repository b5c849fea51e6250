// SPDX-License-Identifier: MIT
// Placeholder: the full field replaces this.
#include "valuefield.h"

EntryController::EntryController(QObject *parent) : QObject(parent) {}

struct ValueField::State {
    double low = 0, high = 0;
    int places = 0;
    int error = 0;
};

ValueField::ValueField(Kind kind, QWidget *parent) : QLineEdit(parent), m_kind(kind), d(new State) {
    setText(QStringLiteral("0"));
}
ValueField::~ValueField() { delete d; }
void ValueField::setDigitPlaces(int) {}
void ValueField::setDecimalPlaces(int places) { d->places = places; }
int ValueField::DecimalPlaces() const { return d->places; }
void ValueField::setRange(double low, double high) { d->low = low, d->high = high; }
double ValueField::RangeLow() const { return d->low; }
double ValueField::RangeHigh() const { return d->high; }
void ValueField::setRangeHigh(const QString &text) { d->high = text.toDouble(); }
void ValueField::setController(EntryController *) {}
double ValueField::RealValue() { return text().toDouble(); }
void ValueField::setRealValue(double value) { setText(QString::number(value)); }
std::int32_t ValueField::IntValue() { return text().toInt(); }
void ValueField::setIntValue(std::int32_t value) { setText(QString::number(value)); }
int ValueField::errorCode() const { return d->error; }
