// SPDX-License-Identifier: MIT
// The application object: start-up settings and the error box for an exception that escapes
// an event handler. Runs on its own application object instead of QTEST_MAIN's.
#include "DALOU1.h"
#include "application.h"
#include "linklabel.h"
#include "seams.h"
#include "valuefield.h"
#include "valuetext.h"

#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

struct BoxSeen {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

// Watches for the modal box, records it and closes it with its OK button.
void closeNextBox(BoxSeen &seen) {
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen.buttons << box->standardButton(b);
        box->button(QMessageBox::Ok)->click();
        poll->deleteLater();
    });
    poll->start();
}

} // namespace

class tst_application : public QObject {
    Q_OBJECT
private slots:
    void init() { valuetext::setDecimalSeparator(QChar(u'.')); }
    void cleanup() { valuetext::setDecimalSeparator(std::nullopt); }

    void startUpSettings();
    void windowBuiltWithoutImagePlugins();
    void escapedExceptionShowsBox_data();
    void escapedExceptionShowsBox();
    void escapedCalculationErrorRestoresCursor_data();
    void escapedCalculationErrorRestoresCursor();
};

void tst_application::startUpSettings() {
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Korvan"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Korvan"));
    QCOMPARE(QFont::substitute(QStringLiteral("MS Sans Serif")).toLower(),
             QStringLiteral("liberation sans"));
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(font).pixelSize(), 11);
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(16, 16)));
}

// The icon, the header and the tile are read by Qt's own BMP and PNG readers: no image plugin
// is loaded for them (asking plugins whether they read a file loads every one). Runs before
// anything else of this program shows a picture.
void tst_application::windowBuiltWithoutImagePlugins() {
    TForm1 form;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) QSKIP("no /proc/self/maps on this system");
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    plugins.removeDuplicates();
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(u' ')));
    QVERIFY(!form.Image1->pixmap().isNull());
}

void tst_application::escapedExceptionShowsBox_data() {
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("message");
    QTest::newRow("std::exception") << true << QStringLiteral("Floating point division by zero");
    QTest::newRow("anything else") << false << QStringLiteral("Unknown error.");
}

// A handler that throws ends there; the box shows the message; the window goes on, and the
// box, not being a window of the form, does not run the form's activation.
void tst_application::escapedExceptionShowsBox() {
    QFETCH(bool, standard);
    QFETCH(QString, message);
    seams::setOpenUrl([](const QUrl &) { return true; });
    TForm1 form;
    form.showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    int reached = 0;
    connect(form.OvcURL1, &LinkLabel::clicked, &form, [&] {
        if (standard) throw std::runtime_error(message.toStdString());
        throw 42;
        ++reached;
    });
    QSignalSpy activated(&form, &TForm1::formActivated);
    for (int round = 0; round < 2; ++round) {
        BoxSeen seen;
        closeNextBox(seen);
        QTest::mouseClick(form.OvcURL1, Qt::LeftButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Korvan"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.text, message);
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(form.isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(reached, 0);
    QCOMPARE(activated.count(), 0);
    seams::setOpenUrl({});
}

void tst_application::escapedCalculationErrorRestoresCursor_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Trunks") << 0;
    QTest::newRow("Agents") << 1;
}

// The hourglass of a calculation goes when an error ends the handler half way: the interval
// field (Trunks) or the AHT field (Agents) is swapped for a real entry, whose IntValue raises
// the field's misuse error in the middle of the calculation.
void tst_application::escapedCalculationErrorRestoresCursor() {
    QFETCH(int, page);
    TForm1 form;
    form.showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.OvcNotebook1->setCurrentIndex(page);
    ValueField *&integer = page == 0 ? form.edTrkMinutes : form.edagtseconds;
    ValueField *&real = page == 0 ? form.edTrkPercent : form.edagtpercent;
    std::swap(integer, real);
    BoxSeen seen;
    closeNextBox(seen);
    QTest::mouseClick(page == 0 ? form.btnCalc : form.agtbuttoncalc, Qt::LeftButton);
    std::swap(integer, real);

    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Invalid data type for this field"));
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
}

int main(int argc, char *argv[]) {
    KorvanApplication app(argc, argv);
    setUpApplication();
    tst_application test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
