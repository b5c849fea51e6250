// SPDX-License-Identifier: MIT
// The program's start-up, run as the program runs it (runKorvan): Qt keeps main()'s thread for
// its own, the window shows with its pictures and fonts and takes typing, the pages hidden at
// start follow its first paint, and Qt's own options reach the application object. The tests
// run inside the program's event loop, once the window has been shown.
#include "DALOU1.h"
#include "application.h"
#include "tilepanel.h"
#include "valuefield.h"

#include <QFontInfo>
#include <QLabel>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {
// What Qt said while the program started.
QStringList startMessages;
QtMessageHandler defaultHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    startMessages << message;
    defaultHandler(type, context, message);
}

// Pictures compared in the format pixmaps keep them in, whatever format each was read in.
QImage argb(const QPixmap &pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage resource(const char *path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

class tst_startup : public QObject {
    Q_OBJECT
public:
    explicit tst_startup(TForm1 &form)
        : form_(form) {}

private slots:
    void qtKeepsTheMainThread();
    void windowShowsItsPicturesAndFonts();
    void hiddenPagesFollowTheFirstPaint();
    void windowTakesTyping();
    void qtOptionsReachTheApplication();

private:
    TForm1 &form_;
};

// Qt must take the thread of main() for its main thread: were any other thread to use Qt
// before the application object exists, Qt would warn and the window's timers and posted
// events would never be delivered.
void tst_startup::qtKeepsTheMainThread() {
    for (const QString &message : startMessages)
        QVERIFY2(!message.contains(QStringLiteral("main() thread")), qPrintable(message));
    QCOMPARE(QCoreApplication::instance()->thread(), QThread::currentThread());
    bool fired = false;
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
}

// Every picture a start shows is the drawing it was made from: the header, the page tiles and
// the program icon at each of its sizes; and the window's text is in the face it was laid out
// for.
void tst_startup::windowShowsItsPicturesAndFonts() {
    QVERIFY(QTest::qWaitForWindowExposed(&form_));
    QCOMPARE(argb(form_.Image1->pixmap()), resource(":/art/header.bmp"));
    for (const TilePanel *panel : {form_.bmpPanel2, form_.bmpPanel3, form_.bmpPanel4})
        QCOMPARE(argb(panel->Bitmap()), resource(":/art/tile.bmp"));
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {16, 32, 48, 64}) {
        const QByteArray path = QStringLiteral(":/art/icons/korvan-%1.png").arg(size).toLatin1();
        QCOMPARE(argb(icon.pixmap(size)), resource(path.constData()));
    }
    QCOMPARE(QFontInfo(form_.Page2->font()).family(), QStringLiteral("Liberation Sans"));
}

void tst_startup::hiddenPagesFollowTheFirstPaint() {
    QTRY_VERIFY(form_.btnCalc && form_.btncalcshrinkage);
    QCOMPARE(form_.OvcNotebook1->currentWidget(), form_.Page2);
    QCOMPARE(form_.edTrkMinutes->IntValue(), 60);
    QCOMPARE(form_.slbp_shrinkage->RealValue(), 22.5);
}

// Typing reaches the field that has the focus at start.
void tst_startup::windowTakesTyping() {
    QVERIFY(QTest::qWaitForWindowActive(&form_));
    QCOMPARE(QApplication::focusWidget(), form_.edagtminutes);
    form_.edagtminutes->selectAll();
    QTest::keyClicks(form_.edagtminutes, QStringLiteral("30"));
    QCOMPARE(form_.edagtminutes->text(), QStringLiteral("30"));
}

// The program was started with "-session korvan-test": Korvan lets Qt's options through.
void tst_startup::qtOptionsReachTheApplication() {
    QCOMPARE(qApp->sessionId(), QStringLiteral("korvan-test"));
}

int main(int argc, char *argv[]) {
    defaultHandler = qInstallMessageHandler(recordMessage);
    // The program's own command line, with one of Qt's options; QTest's options stay QTest's.
    char session[] = "-session", id[] = "korvan-test";
    char *programArgv[] = {argv[0], session, id, nullptr};
    int programArgc = 3;
    int status = 1; // a failure unless the tests ran
    runKorvan(programArgc, programArgv, [&](TForm1 &form) {
        // Queued: the tests run in the program's event loop, the window shown.
        QTimer::singleShot(0, &form, [&] {
            tst_startup test(form);
            status = QTest::qExec(&test, argc, argv);
            QCoreApplication::exit(status);
        });
    });
    return status;
}

#include "tst_startup.moc"
