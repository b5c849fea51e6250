// SPDX-License-Identifier: MIT
// The start-up thread, started as the program starts it: before the application object exists.
#include "DALOU1.h"
#include "application.h"
#include "art.h"
#include "preload.h"
#include "valuefield.h"

#include <QFontInfo>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {
// What Qt said while the application object was made.
QStringList startMessages;
QtMessageHandler defaultHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    startMessages << message;
    defaultHandler(type, context, message);
}
} // namespace

class tst_preload : public QObject {
    Q_OBJECT
private slots:
    void applicationOwnsTheMainThread();
    void picturesAsReadDirectly();
    void otherPicturesAreLeftToTheCaller();
    void windowShowsAndRuns();
};

// Qt must take the thread of main() for its main thread, not the one that started reading
// pictures first: otherwise timers and posted events of the window are never delivered.
void tst_preload::applicationOwnsTheMainThread() {
    for (const QString &message : startMessages)
        QVERIFY2(!message.contains(QStringLiteral("main() thread")), qPrintable(message));
    QCOMPARE(QCoreApplication::instance()->thread(), QThread::currentThread());
    bool fired = false;
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
}

void tst_preload::picturesAsReadDirectly() {
    const std::vector<art::Resource> pictures = art::startPictures();
    QCOMPARE(pictures.size(), std::size_t(6));
    for (const art::Resource &r : pictures) {
        const QImage ahead = preload::picture(r.path);
        QVERIFY2(!ahead.isNull(), qPrintable(r.path));
        QCOMPARE(ahead, art::readImage(r.path, r.format));
    }
}

void tst_preload::otherPicturesAreLeftToTheCaller() {
    QVERIFY(preload::picture(QStringLiteral(":/art/header@2x.bmp")).isNull());
    QVERIFY(preload::picture(QStringLiteral(":/art/missing.png")).isNull());
}

void tst_preload::windowShowsAndRuns() {
    preload::awaitFonts();
    TForm1 form;
    form.showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(QFontInfo(form.Page2->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             art::picture(art::Picture::Header, 1).toImage().convertToFormat(QImage::Format_RGB32));
    // Typing reaches the field that has the focus.
    form.edagtminutes->selectAll();
    QTest::keyClicks(form.edagtminutes, QStringLiteral("30"));
    QCOMPARE(form.edagtminutes->text(), QStringLiteral("30"));
}

int main(int argc, char *argv[]) {
    defaultHandler = qInstallMessageHandler(recordMessage);
    preload::start();
    // The worst case: the thread has used Qt before the application object is made.
    preload::picture(QStringLiteral(":/art/header.bmp"));
    KorvanApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    setUpApplication();
    preload::applicationReady();
    tst_preload test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preload.moc"
