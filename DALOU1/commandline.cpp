// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "korvan_version.h"

#include <QCommandLineParser>
#include <QDir>
#include <algorithm>

namespace {

enum class OptionId { Help, Version, Planner };

// Korvan's own options, one row each: its names (the short one may be missing), its id and its
// help text. A row is dispatched by its id in readCommandLine().
struct Option {
    OptionId id;
    const char *shortName;
    const char *longName;
    const char *help;
};

constexpr Option options[] = {
    {OptionId::Help, "h", "help", "Shows this help and exits."},
    {OptionId::Version, "v", "version", "Shows the program's name and version and exits."},
    {OptionId::Planner, nullptr, "planner",
     "Opens the Day Planner instead of the calculator, with the\n"
     "forecast of each FILE (CSV) in it, the last one shown."},
};

// Qt's own options, as the documentation of QApplication and QGuiApplication lists them (with
// the X11 ones, -display and -geometry), and whether each takes a value. The application object
// reads them from the arguments; here they are only let through.
struct QtOption {
    const char *name;
    bool value;
};

constexpr QtOption qtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},
};

QStringList names(const Option &o) {
    QStringList list;
    if (o.shortName) list << QString::fromLatin1(o.shortName);
    list << QString::fromLatin1(o.longName);
    return list;
}

// The option's names as the help shows them: "-h, --help".
QString spelling(const Option &o) {
    const QString shortName = o.shortName ? QStringLiteral("-%1, ").arg(QLatin1String(o.shortName))
                                          : QStringLiteral("    ");
    return shortName + QStringLiteral("--") + QLatin1String(o.longName);
}

QString helpText() {
    qsizetype width = 0;
    for (const Option &o : options)
        width = std::max(width, spelling(o).size());
    QString text = QStringLiteral("Usage: korvan [options]\n"
                                  "       korvan --planner [FILE...]\n"
                                  "Opens Korvan, a calculator for call-centre planners: agents "
                                  "(Erlang C),\ntrunks (Erlang B) and shrinkage; or its Day "
                                  "Planner, which staffs a whole\nforecast at once.\n\nOptions:\n");
    // A help text's further lines start under its first.
    const QString indent = QStringLiteral("\n") + QString(width + 4, u' ');
    for (const Option &o : options)
        text += QStringLiteral("  %1  %2\n")
                    .arg(spelling(o).leftJustified(width),
                         QString::fromLatin1(o.help).replace(u'\n', indent));
    return text + QStringLiteral("\nQt's standard options (-platform, -style, -reverse, ...) are "
                                 "passed on to Qt; see korvan(1).\n");
}

// The option as it was typed, for the message: Qt's parser names it without its dashes.
QString typedOption(const QStringList &arguments, const QString &name) {
    for (const QString &a : arguments.mid(1)) {
        if (a == QStringLiteral("--")) break;
        QString bare = a.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (a.startsWith(u'-') && bare == name) return a.section(u'=', 0, 0);
    }
    return QStringLiteral("--") + name;
}

StartRequest refuse(const QString &message) {
    return {StartAction::Refuse,
            QStringLiteral("korvan: %1\nTry 'korvan --help' for more information.\n").arg(message),
            false};
}

} // namespace

StartRequest readCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    // "-style" is one option named "style", as Qt reads it, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option &o : options)
        parser.addOption(QCommandLineOption(names(o), QString::fromLatin1(o.help)));
    for (const QtOption &q : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(q.name), QString(),
                                  q.value ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return refuse(unknown.isEmpty() ? parser.errorText()
                                        : QStringLiteral("unknown option '%1'")
                                              .arg(typedOption(arguments, unknown.constFirst())));
    }
    for (const Option &o : options) {
        if (!parser.isSet(QString::fromLatin1(o.longName))) continue;
        switch (o.id) {
        case OptionId::Help:
            return {StartAction::ShowHelp, helpText(), false};
        case OptionId::Version:
            return {StartAction::ShowVersion, QStringLiteral("korvan " KORVAN_VERSION "\n"), false};
        case OptionId::Planner:
            break;
        }
    }
    const bool displayNamed =
        parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display"));
    if (!parser.isSet(QStringLiteral("planner")))
        return {StartAction::OpenWindow, QString(), displayNamed};
    // Absolute, so that the planner's recent files and messages name them wherever it runs.
    QStringList files;
    for (const QString &file : parser.positionalArguments())
        files << QDir::cleanPath(QDir::current().absoluteFilePath(file));
    return {StartAction::OpenPlanner, QString(), displayNamed, files};
}
