// SPDX-License-Identifier: MIT
#include "DALOU1.h"

#include <QtTest>

// Builds the window once and checks that the global Form1 points to it.
class tst_smoke : public QObject {
    Q_OBJECT
private slots:
    void windowBuilds() {
        TForm1 form;
        QCOMPARE(Form1, &form);
    }
};

QTEST_MAIN(tst_smoke)
#include "tst_smoke.moc"
