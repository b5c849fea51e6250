// SPDX-License-Identifier: MIT
// The korvan program's command line, read before any application object exists: its own
// options answered, Qt's let through for the application object, anything else refused with a
// message that names it.
#include "commandline.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

// Runs readCommandLine() on one argument list per table row and checks the StartRequest that comes
// back. read_data() builds the rows, and read() compares the action, the printed text, the
// displayNamed flag and the files. Expected texts are regular expressions, so the version number
// and the option list can change without breaking a row. StartAction is declared as a metatype
// because the test table stores its cells by type.
Q_DECLARE_METATYPE(StartAction)

class tst_commandline : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
};

// The local lambda row() puts a program path before the arguments, as in argv, and fills in the
// common case of no named display and no files, so a row states only what differs.
void tst_commandline::read_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartAction>("action");
    // The whole text printed, as a regular expression.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("displayNamed");
    QTest::addColumn<QStringList>("files");

    // An empty expression means that nothing may be printed. read() tests for it separately,
    // because as a pattern it would match any text.
    const QString window;
    // A dot does not match a line break by default, so (.|\n)* is what spans the lines between the
    // usage and the --planner entry.
    const QString help = QStringLiteral("^Usage: korvan \\[options\\]\n"
                                        "       korvan --planner \\[FILE\\.\\.\\.\\]\n(.|\n)*"
                                        "\n      --planner  Opens the Day Planner (.|\n)*");
    const QString version = QStringLiteral("^korvan \\d+\\.\\d+\n$");
    // The message is escaped so that its full stops and dashes match literally. For "unknown
    // option '-x'" the text must be "korvan: unknown option '-x'", then the line pointing to
    // --help.
    const auto refused = [](const QString &message) {
        return QStringLiteral("^korvan: %1\nTry 'korvan --help' for more information\\.\n$")
            .arg(QRegularExpression::escape(message));
    };
    const auto row = [](const char *name, const QStringList &arguments, StartAction action,
                        const QString &text, bool displayNamed = false,
                        const QStringList &files = {}) {
        QTest::newRow(name) << (QStringList{QStringLiteral("/usr/bin/korvan")} + arguments)
                            << action << text << displayNamed << files;
    };
    using A = StartAction;
    row("nothing", {}, A::OpenWindow, window);
    row("--help", {"--help"}, A::ShowHelp, help);
    row("-h", {"-h"}, A::ShowHelp, help);
    row("--version", {"--version"}, A::ShowVersion, version);
    row("-v", {"-v"}, A::ShowVersion, version);
    // "fusion" belongs to -style and must be skipped as its value, with --help behind it still
    // found.
    row("help after Qt's option", {"-style", "fusion", "--help"}, A::ShowHelp, help);
    row("unknown long option", {"--frobnicate"}, A::Refuse,
        refused("unknown option '--frobnicate'"));
    // The message names the option only up to the equals sign, so "=3" must be cut off first.
    row("unknown option with a value", {"--frobnicate=3"}, A::Refuse,
        refused("unknown option '--frobnicate'"));
    row("unknown short option", {"-x"}, A::Refuse, refused("unknown option '-x'"));
    // Short options are not bundled: -hv is refused whole, not read as -h and -v.
    row("two letters are one word", {"-hv"}, A::Refuse, refused("unknown option '-hv'"));
    // Refusal comes before help, so the whole line has to be checked before --help is answered.
    row("a wrong option wins over help", {"--frobnicate", "--help"}, A::Refuse,
        refused("unknown option '--frobnicate'"));
    row("a value where none is taken", {"--version=2"}, A::Refuse,
        refused("Unexpected value after '--version'."));
    row("Qt's option without its value", {"-style"}, A::Refuse,
        refused("Missing value after '-style'."));
    row("-style fusion", {"-style", "fusion"}, A::OpenWindow, window);
    // The value of a Qt option may follow an equals sign or be the next argument, and one or two
    // dashes do equally well.
    row("-style=fusion", {"-style=fusion"}, A::OpenWindow, window);
    row("--style fusion", {"--style", "fusion"}, A::OpenWindow, window);
    row("-reverse", {"-reverse"}, A::OpenWindow, window);
    row("-widgetcount", {"-widgetcount"}, A::OpenWindow, window);
    row("-qwindowgeometry", {"-qwindowgeometry", "421x494+0+0"}, A::OpenWindow, window);
    // The last argument expects displayNamed to be set. -platform, --platform and -display set it;
    // -style and the other Qt options above leave it false.
    row("-platform", {"-platform", "offscreen"}, A::OpenWindow, window, true);
    row("--platform", {"--platform", "xcb"}, A::OpenWindow, window, true);
    row("-display", {"-display", ":1"}, A::OpenWindow, window, true);
    // Without --planner a plain file name is accepted, yet the request's files stay empty.
    row("not an option", {"forecast.csv"}, A::OpenWindow, window);
    row("an option after --", {"--", "--frobnicate"}, A::OpenWindow, window);

    // The Day Planner, with its files made absolute from the working directory.
    const auto here = [](const char *name) { return QDir::current().absoluteFilePath(name); };
    row("--planner", {"--planner"}, A::OpenPlanner, window);
    // Relative names are resolved and tidied: "sub/../x.csv" must come out as x.csv in the working
    // directory, while the absolute "/data/week.csv" stays as given. The order is kept.
    row("--planner with files", {"--planner", "day.csv", "/data/week.csv", "sub/../x.csv"},
        A::OpenPlanner, window, false, {here("day.csv"), "/data/week.csv", here("x.csv")});
    // Files count on either side of --planner, and "fusion" must not be taken for one of them.
    row("--planner, files around Qt's option", {"a.csv", "-style", "fusion", "--planner", "b.csv"},
        A::OpenPlanner, window, false, {here("a.csv"), here("b.csv")});
    row("--planner on a named display", {"--planner", "-platform", "offscreen", "a.csv"},
        A::OpenPlanner, window, true, {here("a.csv")});
    // The "--" itself is dropped from the files, and what follows it is a name even with leading
    // dashes.
    row("a file named like an option after --", {"--planner", "--", "--x.csv"}, A::OpenPlanner,
        window, false, {here("--x.csv")});
    row("help wins over --planner", {"--planner", "--help"}, A::ShowHelp, help);
    row("--planner takes no value", {"--planner=day.csv"}, A::Refuse,
        refused("Unexpected value after '--planner'."));
}

void tst_commandline::read() {
    QFETCH(QStringList, arguments);
    QFETCH(StartAction, action);
    QFETCH(QString, text);
    QFETCH(bool, displayNamed);
    QFETCH(QStringList, files);
    const StartRequest request = readCommandLine(arguments);
    QCOMPARE(request.action, action);
    // The second argument of QVERIFY2 shows the text actually returned when the check fails.
    if (text.isEmpty())
        QVERIFY2(request.text.isEmpty(), qPrintable(request.text));
    else
        QVERIFY2(QRegularExpression(text).match(request.text).hasMatch(), qPrintable(request.text));
    QCOMPARE(request.displayNamed, displayNamed);
    QCOMPARE(request.files, files);
}

// This main creates no application object, so a reader that came to need one would show up here.
QTEST_APPLESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
