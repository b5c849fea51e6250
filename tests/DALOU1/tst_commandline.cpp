// SPDX-License-Identifier: MIT
// The korvan program's command line, read before any application object exists: its own
// options answered, Qt's let through for the application object, anything else refused with a
// message that names it.
#include "commandline.h"

#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(StartAction)

class tst_commandline : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
};

void tst_commandline::read_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartAction>("action");
    // The whole text printed, as a regular expression.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("displayNamed");

    const QString window;
    const QString help = QStringLiteral("^Usage: korvan \\[options\\]\n(.|\n)*");
    const QString version = QStringLiteral("^korvan \\d+\\.\\d+\n$");
    const auto refused = [](const QString &message) {
        return QStringLiteral("^korvan: %1\nTry 'korvan --help' for more information\\.\n$")
            .arg(QRegularExpression::escape(message));
    };
    const auto row = [](const char *name, const QStringList &arguments, StartAction action,
                        const QString &text, bool displayNamed = false) {
        QTest::newRow(name) << (QStringList{QStringLiteral("/usr/bin/korvan")} + arguments)
                            << action << text << displayNamed;
    };
    using A = StartAction;
    row("nothing", {}, A::OpenWindow, window);
    row("--help", {"--help"}, A::ShowHelp, help);
    row("-h", {"-h"}, A::ShowHelp, help);
    row("--version", {"--version"}, A::ShowVersion, version);
    row("-v", {"-v"}, A::ShowVersion, version);
    row("help after Qt's option", {"-style", "fusion", "--help"}, A::ShowHelp, help);
    row("unknown long option", {"--frobnicate"}, A::Refuse,
        refused("unknown option '--frobnicate'"));
    row("unknown option with a value", {"--frobnicate=3"}, A::Refuse,
        refused("unknown option '--frobnicate'"));
    row("unknown short option", {"-x"}, A::Refuse, refused("unknown option '-x'"));
    row("two letters are one word", {"-hv"}, A::Refuse, refused("unknown option '-hv'"));
    row("a wrong option wins over help", {"--frobnicate", "--help"}, A::Refuse,
        refused("unknown option '--frobnicate'"));
    row("a value where none is taken", {"--version=2"}, A::Refuse,
        refused("Unexpected value after '--version'."));
    row("Qt's option without its value", {"-style"}, A::Refuse,
        refused("Missing value after '-style'."));
    row("-style fusion", {"-style", "fusion"}, A::OpenWindow, window);
    row("-style=fusion", {"-style=fusion"}, A::OpenWindow, window);
    row("--style fusion", {"--style", "fusion"}, A::OpenWindow, window);
    row("-reverse", {"-reverse"}, A::OpenWindow, window);
    row("-widgetcount", {"-widgetcount"}, A::OpenWindow, window);
    row("-qwindowgeometry", {"-qwindowgeometry", "421x494+0+0"}, A::OpenWindow, window);
    row("-platform", {"-platform", "offscreen"}, A::OpenWindow, window, true);
    row("--platform", {"--platform", "xcb"}, A::OpenWindow, window, true);
    row("-display", {"-display", ":1"}, A::OpenWindow, window, true);
    row("not an option", {"forecast.csv"}, A::OpenWindow, window);
    row("an option after --", {"--", "--frobnicate"}, A::OpenWindow, window);
}

void tst_commandline::read() {
    QFETCH(QStringList, arguments);
    QFETCH(StartAction, action);
    QFETCH(QString, text);
    QFETCH(bool, displayNamed);
    const StartRequest request = readCommandLine(arguments);
    QCOMPARE(request.action, action);
    if (text.isEmpty())
        QVERIFY2(request.text.isEmpty(), qPrintable(request.text));
    else
        QVERIFY2(QRegularExpression(text).match(request.text).hasMatch(), qPrintable(request.text));
    QCOMPARE(request.displayNamed, displayNamed);
}

QTEST_APPLESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
