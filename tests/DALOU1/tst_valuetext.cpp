// SPDX-License-Identifier: MIT
// The fields' text rules without a window: how reals are shown, how texts read back, and
// which error code a text gives.
#include "valuetext.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace valuetext;

// Runs tables of values and texts through valuetext's free functions and compares the results,
// with no widget involved. Qt Test calls the slot ending in _data before its partner and runs the
// partner once for each row, so column names and types must match the QFETCH lines. The checks on
// reals pass the separator as an argument and so do not depend on the machine's locale. Only
// separatorOverrideAndRestore changes the separator setting that all callers share, and it ends by
// lifting its override.
class TestValueText : public QObject {
    Q_OBJECT

private slots:
    void formatsReal_data();
    void formatsReal();
    void formatsWithDecimalComma_data();
    void formatsWithDecimalComma();
    void shownTextReadsBackRounded_data();
    void shownTextReadsBackRounded();
    void formatsWhole_data();
    void formatsWhole();
    void readsText_data();
    void readsText();
    void validatesInteger_data();
    void validatesInteger();
    void validatesRetry_data();
    void validatesRetry();
    void validatesReal_data();
    void validatesReal();
    void separatorOverrideAndRestore();
    void pastedPointBecomesTheSeparator_data();
    void pastedPointBecomesTheSeparator();
};

void TestValueText::formatsReal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    // Qt Test turns the plain literals streamed into this column into QString, so the rows need no
    // conversion.
    QTest::addColumn<QString>("shown");
    // Halves go away from zero; binary values just below a half go down.
    QTest::newRow("0.125 up") << 0.125 << 2 << "0.13";
    QTest::newRow("0.625 up") << 0.625 << 2 << "0.63";
    // Rounding by adding a half and taking the floor would fail here: -12.5 + 0.5 gives -12, shown
    // as -0.12.
    QTest::newRow("-0.125 away from zero") << -0.125 << 2 << "-0.13";
    // The nearest double to 2.675 is about 2.67499999999999982, so there is no tie to round away
    // from zero.
    QTest::newRow("2.675 stored below half") << 2.675 << 2 << "2.67";
    QTest::newRow("1.005 stored below half") << 1.005 << 2 << "1";
    // The carry runs through both decimals and over the point: 100.00, which then loses its zeros.
    QTest::newRow("99.995 carries to 100") << 99.995 << 2 << "100";
    // 0.0625 is exact in binary, so this is a real tie at the fourth decimal.
    QTest::newRow("0.0625 three decimals") << 0.0625 << 3 << "0.063";
    QTest::newRow("12.345 tidies to 12.35") << 12.345 << 2 << "12.35";
    QTest::newRow("0.005 rounds into first place") << 0.005 << 2 << "0.01";
    // Trailing zeros and a bare point go; zeros in front of the point stay.
    QTest::newRow("40") << 40.0 << 2 << "40";
    QTest::newRow("30.5") << 30.5 << 2 << "30.5";
    QTest::newRow("5.10") << 5.1 << 2 << "5.1";
    QTest::newRow("zero") << 0.0 << 2 << "0";
    // The text is compared, so a leftover sign ("-0") would fail although -0.0 equals 0.0 as a
    // number.
    QTest::newRow("negative zero") << -0.0 << 2 << "0";
    // Stripping zeros without first finding a point would turn 100 into 1, and 2080 in the next
    // row into 208.
    QTest::newRow("100") << 100.0 << 2 << "100";
    QTest::newRow("2080") << 2080.0 << 2 << "2080";
    QTest::newRow("10 workload") << 10.0 << 3 << "10";
    QTest::newRow("999999 three decimals") << 999999.0 << 3 << "999999";
    QTest::newRow("below half of last place") << 0.004 << 2 << "0";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << 2 << "0";
    // Nineteen digits starting with 1: the third decimal decides, as the digits show it.
    QTest::newRow("1000.005 nineteen digits") << 1000.005 << 2 << "1000";
    QTest::newRow("0.1245 nineteen digits") << 0.1245 << 3 << "0.124";
    // Fourteen characters still fixed; fifteen switch to the exponent form.
    QTest::newRow("14 characters fixed") << 12345678901.25 << 2 << "12345678901.25";
    // With its zeros gone the fixed form is 13 digits, a point and one decimal, 15 characters. The
    // mantissa 1.2345... then keeps two decimals.
    QTest::newRow("1234567890123.5") << 1234567890123.5 << 2 << "1.23E+12";
    QTest::newRow("1e15") << 1e15 << 2 << "1E+15";
    // The mantissa is 1.2345678901123. Ordinary rounding to three places would give 1.235, but
    // 1.234 is expected, while 1.66664... in the next row does become 1.667. A change to the
    // exponent form has to keep both results.
    QTest::newRow("-12345678901.123 cut") << -12345678901.123 << 3 << "-1.234E+10";
    QTest::newRow("166664998333.333") << 166664998333.333 << 3 << "1.667E+11";
    // 9.996 rounds to 10.00, which is no longer a one-digit mantissa, so it becomes 1 and the
    // exponent goes from 20 to 21.
    QTest::newRow("mantissa carry adds a digit") << 9.996e20 << 2 << "1E+21";
    QTest::newRow("cut digit still takes a carry") << 1234999999999.9 << 3 << "1.235E+12";
    QTest::newRow("1e300") << 1e300 << 2 << "1E+300";
    // Asking for more places than the mantissa has digits must add neither zeros nor stray binary
    // digits.
    QTest::newRow("many places, exponent form") << 1.5e20 << 20 << "1.5E+20";
    QTest::newRow("-1.7e38") << -1.7e38 << 2 << "-1.7E+38";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << "INF";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 2 << "NAN";
}

void TestValueText::formatsReal() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QCOMPARE(formatReal(value, decimals, u'.'), shown);
}

// There is no decimals column: the partner slot fixes two places for these rows.
void TestValueText::formatsWithDecimalComma_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fraction") << 30.5 << "30,5";
    QTest::newRow("whole") << 40.0 << "40";
    // Only the mark inside the mantissa changes; the exponent part is the same under both
    // separators.
    QTest::newRow("exponent") << 1234567890123.5 << "1,23E+12";
}

void TestValueText::formatsWithDecimalComma() {
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(formatReal(value, 2, u','), shown);
}

void TestValueText::shownTextReadsBackRounded_data() {
    QTest::addColumn<double>("written");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("read");
    QTest::newRow("0.125") << 0.125 << 2 << 0.13;
    QTest::newRow("40") << 40.0 << 2 << 40.0;
    QTest::newRow("1234567890123.5") << 1234567890123.5 << 2 << 1.23e12;
    QTest::newRow("-12345678901.123") << -12345678901.123 << 3 << -1.234e10;
}

void TestValueText::shownTextReadsBackRounded() {
    QFETCH(double, written);
    QFETCH(int, decimals);
    QFETCH(double, read);
    // The same separator has to go to both calls, since a comma text is refused when the point is
    // the separator.
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        const std::optional<double> back = readReal(formatReal(written, decimals, sep), sep);
        // QVERIFY leaves the function on failure, so the empty optional is not dereferenced below.
        QVERIFY(back.has_value());
        QCOMPARE(*back, read);
    }
}

void TestValueText::formatsWhole_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("50") << 50.0 << "50";
    // Rounding halves to the even neighbour would give 2 here.
    QTest::newRow("half up") << 2.5 << "3";
    QTest::newRow("negative half away") << -2.5 << "-3";
    QTest::newRow("small negative") << -0.4 << "0";
    // 16777217 is 2^24 + 1, which a float cannot hold. Going through single precision first makes
    // it 16777216, and the expected text keeps that step.
    QTest::newRow("single precision first") << 16777217.0 << "16777216";
}

void TestValueText::formatsWhole() {
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(formatWhole(value), shown);
}

void TestValueText::readsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    // Typed variables are needed because a bare u'.' is a char16_t, which does not match the QChar
    // column.
    const QChar dot = u'.', comma = u',';
    // An empty text is a valid zero, not an error. Both validateInteger and validateReal have a
    // row that relies on the same rule.
    QTest::newRow("empty reads 0") << "" << dot << true << 0.0;
    QTest::newRow("blanks read 0") << "   " << dot << true << 0.0;
    QTest::newRow("plain") << "12.345" << dot << true << 12.345;
    QTest::newRow("leading point") << " .5" << dot << true << 0.5;
    QTest::newRow("trailing point") << "5." << dot << true << 5.0;
    QTest::newRow("minus point") << "-.5" << dot << true << -0.5;
    // Blanks next to the point are dropped, but a blank between two digits is refused further
    // down, so "1 2" cannot turn into 12.
    QTest::newRow("blanks around point") << "1 . 5" << dot << true << 1.5;
    QTest::newRow("blanks around text") << "  42  " << dot << true << 42.0;
    QTest::newRow("exponent") << "1e5" << dot << true << 1e5;
    QTest::newRow("negative exponent") << "1.5E-3" << dot << true << 0.0015;
    QTest::newRow("signed exponent") << "-2.5e+2" << dot << true << -250.0;
    QTest::newRow("shown exponent form") << "1.23E+12" << dot << true << 1.23e12;
    // A number too small for a double is accepted as 0, while one too large ("1e400") is refused
    // instead of becoming infinity.
    QTest::newRow("underflow reads 0") << "1e-400" << dot << true << 0.0;
    QTest::newRow("lone minus") << "-" << dot << false << 0.0;
    QTest::newRow("lone point") << "." << dot << false << 0.0;
    QTest::newRow("minus point only") << "-." << dot << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << dot << false << 0.0;
    QTest::newRow("minus after digit") << "1-2" << dot << false << 0.0;
    QTest::newRow("blank between digits") << "1 2" << dot << false << 0.0;
    QTest::newRow("blank after sign") << "- 5" << dot << false << 0.0;
    QTest::newRow("letters") << "abc" << dot << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << dot << false << 0.0;
    QTest::newRow("overflow") << "1e400" << dot << false << 0.0;
    QTest::newRow("comma decimal") << "1,5" << comma << true << 1.5;
    QTest::newRow("comma leading") << ",5" << comma << true << 0.5;
    QTest::newRow("comma trailing") << "12," << comma << true << 12.0;
    QTest::newRow("comma lone") << "," << comma << false << 0.0;
    // The other mark is not skipped as a group mark; if it were, this text would read as 15.
    QTest::newRow("comma not the point here") << "1,5" << dot << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << comma << false << 0.0;
}

void TestValueText::readsText() {
    QFETCH(QString, text);
    QFETCH(QChar, sep);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> read = readReal(text, sep);
    QCOMPARE(read.has_value(), isNumber);
    // Refused rows carry only a filler in the value column. Qt compares doubles with a relative
    // tolerance, so where 0 is expected only a zero passes.
    if (isNumber) QCOMPARE(*read, value);
}

void TestValueText::validatesInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::newRow("within") << "60" << 99999 << int(Valid) << 60;
    QTest::newRow("no digits reads 0") << "" << 99999 << int(Valid) << 0;
    QTest::newRow("at the limit") << "99999" << 99999 << int(Valid) << 99999;
    // The number is still returned when it is out of range, so a caller can see what was typed.
    QTest::newRow("above the limit") << "123456" << 99999 << int(OutOfRange) << 123456;
    QTest::newRow("largest 32-bit") << "2147483647" << std::numeric_limits<int>::max() << int(Valid)
                                    << std::numeric_limits<int>::max();
    // 2147483648 is 2^31, one more than an int holds. It counts as no number at all, because there
    // is no value to compare with the limits.
    QTest::newRow("past 32 bits") << "2147483648" << std::numeric_limits<int>::max()
                                  << int(NotANumber) << 0;
    // This is also above the limit of 99999999, but failing to fit an int is decided first, so the
    // code is NotANumber.
    QTest::newRow("3000000000") << "3000000000" << 99999999 << int(NotANumber) << 0;
    QTest::newRow("not digits") << "1.5" << 99999 << int(NotANumber) << 0;
    QTest::newRow("below low") << "-1" << 99999 << int(OutOfRange) << -1;
}

void TestValueText::validatesInteger() {
    QFETCH(QString, text);
    QFETCH(int, high);
    QFETCH(int, code);
    QFETCH(int, value);
    const IntegerResult r = validateInteger(text, 0, high);
    QCOMPARE(r.code, code);
    // After NotANumber the value is left unchecked; callers should look at the code first.
    if (code != NotANumber) QCOMPARE(r.value, value);
}

void TestValueText::validatesRetry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("value");
    QTest::newRow("50") << "50" << int(Valid) << 50.0f;
    QTest::newRow("0") << "0" << int(Valid) << 0.0f;
    QTest::newRow("100") << "100" << int(Valid) << 100.0f;
    QTest::newRow("101") << "101" << int(OutOfRange) << 101.0f;
    QTest::newRow("negative") << "-5" << int(OutOfRange) << -5.0f;
    QTest::newRow("sign only") << "-" << int(NotANumber) << 0.0f;
}

void TestValueText::validatesRetry() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(float, value);
    // Both limits belong to the range: 0 and 100 are valid, 101 and -5 are not. Unlike the integer
    // check, the value is compared for a refused text too, where it must be 0.
    const RetryResult r = validateRetry(text, u'.', 0.0L, 100.0L);
    QCOMPARE(r.code, code);
    QCOMPARE(r.value, value);
}

void TestValueText::validatesReal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("code");
    // The limit itself is allowed, so the text has to read as the same number as the literal
    // 99.99; a slightly larger result would reject it.
    QTest::newRow("99.99 at the limit") << "99.99" << 99.99 << int(Valid);
    QTest::newRow("99.991 above") << "99.991" << 99.99 << int(OutOfRange);
    // The limit comes with each call: the same "150" passes under 9999 and fails under 99.99 in
    // the next row.
    QTest::newRow("150 after raising") << "150" << 9999.0 << int(Valid);
    QTest::newRow("150 before raising") << "150" << 99.99 << int(OutOfRange);
    QTest::newRow("negative below 0") << "-1" << 99999.0 << int(OutOfRange);
    QTest::newRow("empty is 0") << "" << 99.99 << int(Valid);
    QTest::newRow("lone minus") << "-" << 99.99 << int(NotANumber);
    QTest::newRow("two points") << "1.2.3" << 99.99 << int(NotANumber);
}

void TestValueText::validatesReal() {
    QFETCH(QString, text);
    QFETCH(double, high);
    QFETCH(int, code);
    QCOMPARE(validateReal(text, u'.', 0.0, high).code, code);
}

void TestValueText::separatorOverrideAndRestore() {
    setDecimalSeparator(QChar(u','));
    QCOMPARE(decimalSeparator(), QChar(u','));
    // nullopt removes the override, after which the system locale decides again.
    setDecimalSeparator(std::nullopt);
    const QString system = QLocale::system().decimalPoint();
    // The locale's decimal point is a string and may be empty; front() must not be called then, so
    // the point stands in.
    QCOMPARE(decimalSeparator(), system.isEmpty() ? QChar(u'.') : system.front());
}

void TestValueText::pastedPointBecomesTheSeparator_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("taken");
    const QChar comma(u','), point(u'.');
    QTest::newRow("decimal point under a comma") << "12.5" << comma << "12,5";
    QTest::newRow("negative") << "-0.25" << comma << "-0,25";
    QTest::newRow("lone leading point") << ".5" << comma << ",5";
    // A group of thousands does not start with a lone zero, so this point can only be a decimal
    // one.
    QTest::newRow("zero before three decimals") << "0.125" << comma << "0,125";
    // Four digits before the mark rule out grouping, which would have put a mark after the 1.
    QTest::newRow("four digits before three decimals") << "1234.567" << comma << "1234,567";
    QTest::newRow("four decimals") << "1.2345" << comma << "1,2345";
    // This may mean 1.234 or 1234. The text is left as it was rather than guessing, since a wrong
    // guess would be off by a factor of 1000.
    QTest::newRow("could be a grouped thousand") << "1.234" << comma << "1.234";
    QTest::newRow("two group marks") << "1.234.567" << comma << "1.234.567";
    QTest::newRow("both marks") << "1.234,5" << comma << "1.234,5";
    QTest::newRow("already the separator") << "12,5" << comma << "12,5";
    QTest::newRow("point locale unchanged") << "12.5" << point << "12.5";
}

void TestValueText::pastedPointBecomesTheSeparator() {
    QFETCH(QString, clip);
    QFETCH(QChar, separator);
    QFETCH(QString, taken);
    QCOMPARE(valuetext::pastedReal(clip, separator), taken);
}

// No application object is created; the functions tested here work on strings and numbers only.
QTEST_APPLESS_MAIN(TestValueText)
#include "tst_valuetext.moc"
