// SPDX-License-Identifier: MIT
// A one-line field that holds one number, only as its text: integer entry, retry entry,
// real entry or read-only result. Pages read and write it through RealValue and IntValue.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <cstdint>
#include <stdexcept>

// Shared editing state of every value field of a window (insert or overtype mode).
class EntryController : public QObject {
    Q_OBJECT
public:
    explicit EntryController(QObject *parent = nullptr);
    bool overtype() const { return m_overtype; }
    void setOvertype(bool on) { m_overtype = on; }

private:
    bool m_overtype = false;
};

// Misuse of a field by a program ("Invalid data type for this field", a bad RangeHigh text).
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ValueField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Integer, Retry, Real, Result };
    enum Error { NoError = 0, RangeError = 256, TypeError = 257 };

    ValueField(Kind kind, QWidget *parent = nullptr);
    ~ValueField() override;

    Kind kind() const { return m_kind; }

    // Settings, as laid out: digit places of integer/retry entries (10 or 4), decimals of real
    // entries and results (2 or 3), inclusive limits in the field's own type.
    void setDigitPlaces(int places);
    void setDecimalPlaces(int places);
    int DecimalPlaces() const;
    void setRange(double low, double high);
    double RangeLow() const;
    double RangeHigh() const;
    // Reads text as a number of the field's type and makes it the upper limit, then validates
    // with report when the field is visible. Throws FieldError for a text that is no number.
    void setRangeHigh(const QString &text);
    void setController(EntryController *controller);

    // Silent validation then the number; 0 while the text is invalid or out of range.
    double RealValue();
    // Writes the formatted number; no limit check. Throws FieldError on an integer entry.
    void setRealValue(double value);
    // Integer entries only; throws FieldError on other kinds.
    std::int32_t IntValue();
    void setIntValue(std::int32_t value);

    // Code of the last validation: NoError, RangeError or TypeError.
    int errorCode() const;

signals:
    // The error box of a failed leave has been closed.
    void errorBoxClosed();

private:
    Kind m_kind;
    struct State;
    State *d;
};
