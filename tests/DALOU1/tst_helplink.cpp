// SPDX-License-Identifier: MIT
// Where the Help link finds its page: the working directory first, then the installed copy in
// share/doc/korvan seen from the program's folder (bin/), so that an install started from a
// menu, or moved to another prefix, still has Help; a beep only when neither holds the page.
#include "DALOU1.h"
#include "application.h"
#include "linklabel.h"
#include "seams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

bool writePage(const QString &path) {
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("<html></html>") > 0;
}

} // namespace

class tst_helplink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageFromWorkingDirectoryOrInstall_data();
    void pageFromWorkingDirectoryOrInstall();

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> root;
    QString before;
    QList<QUrl> opened;
    int beeps = 0;
};

void tst_helplink::initTestCase() {
    setUpApplication();
}

// A fresh tree per case: root/work is the working directory; root/opt/korvan is an install
// prefix away from the usual places, with the program in bin/.
void tst_helplink::init() {
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    QVERIFY(QDir(root->path()).mkpath(QStringLiteral("work")));
    QVERIFY(QDir(root->path()).mkpath(QStringLiteral("opt/korvan/bin")));
    before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root->filePath(QStringLiteral("work"))));
    opened.clear();
    beeps = 0;
    seams::setOpenUrl([this](const QUrl &url) {
        opened << url;
        return true;
    });
    seams::setBeep([this] { ++beeps; });
    seams::setProgramFolder([this] { return root->filePath(QStringLiteral("opt/korvan/bin")); });
    form = std::make_unique<TForm1>();
}

void tst_helplink::cleanup() {
    form.reset();
    seams::setOpenUrl({});
    seams::setBeep({});
    seams::setProgramFolder({});
    QDir::setCurrent(before);
    root.reset();
}

void tst_helplink::pageFromWorkingDirectoryOrInstall_data() {
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("expected");
    const QString work = QStringLiteral("work/korvanhelp.htm");
    const QString installed = QStringLiteral("opt/korvan/share/doc/korvan/korvanhelp.htm");
    QTest::newRow("working directory only") << QStringList{work} << work;
    QTest::newRow("installed only: opened from the install") << QStringList{installed} << installed;
    QTest::newRow("both: the working directory's copy wins")
        << QStringList{work, installed} << work;
    QTest::newRow("neither: beep") << QStringList{} << QString();
    // The old layout put the page beside the program; it is not looked for there.
    QTest::newRow("beside the program only: beep")
        << QStringList{QStringLiteral("opt/korvan/bin/korvanhelp.htm")} << QString();
}

void tst_helplink::pageFromWorkingDirectoryOrInstall() {
    QFETCH(QStringList, pages);
    QFETCH(QString, expected);
    for (const QString &page : pages)
        QVERIFY2(writePage(root->filePath(page)), qPrintable(page));
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->OvcURL2, Qt::LeftButton);
    if (expected.isEmpty()) {
        QVERIFY(opened.isEmpty());
        QCOMPARE(beeps, 1);
    } else {
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0], QUrl::fromLocalFile(root->filePath(expected)));
        QCOMPARE(beeps, 0);
    }
}

QTEST_MAIN(tst_helplink)
#include "tst_helplink.moc"
