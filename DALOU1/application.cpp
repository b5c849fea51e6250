// SPDX-License-Identifier: MIT
#include "application.h"

#include "DALOU1.h"
#include "art.h"
#include "commandline.h"
#include "korvan_version.h"
#include "planneropen.h"
#include "plannerwindow.h"

#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <exception>

namespace {

void print(const QString &text, std::FILE *stream) {
    std::fputs(qPrintable(text), stream);
}

bool displayInEnvironment() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int runKorvan(int &argc, char **argv, const std::function<void(TForm1 &)> &beforeShow) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartRequest request = readCommandLine(arguments);
    switch (request.action) {
    case StartAction::ShowHelp:
    case StartAction::ShowVersion:
        print(request.text, stdout);
        return 0;
    case StartAction::Refuse:
        print(request.text, stderr);
        return kUsageError;
    case StartAction::OpenWindow:
    case StartAction::OpenPlanner:
        break;
    }
    // Without a display Qt would abort with a platform-plugin message; say what to do instead.
    if (!request.displayNamed && !displayInEnvironment()) {
        print(QStringLiteral("korvan: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "start it in a desktop session or under a virtual display: "
                             "xvfb-run -a korvan\n"),
              stderr);
        return 1;
    }
    KorvanApplication app(argc, argv);
    if (request.action == StartAction::OpenPlanner) {
        setUpProgramIdentity();
        // The planner's own desktop entry, with its own name in task bars.
        KorvanApplication::setDesktopFileName(QStringLiteral(KORVAN_APP_ID ".Planner"));
        const QPointer<PlannerWindow> planner = startPlanner(request.files);
        const int status = KorvanApplication::exec();
        delete planner.data();
        return status;
    }
    setUpApplication();
    // Ties the window to its desktop entry (and its icon) on Wayland and in task bars.
    KorvanApplication::setDesktopFileName(QStringLiteral(KORVAN_APP_ID));
    TForm1 form(nullptr, TForm1::HiddenPages::AfterFirstPaint);
    if (beforeShow) beforeShow(form);
    form.showAndActivate();
    return KorvanApplication::exec();
}

KorvanApplication::KorvanApplication(int &argc, char **argv)
    : QApplication(argc, argv) {}

bool KorvanApplication::notify(QObject *receiver, QEvent *event) {
    // An exception must not unwind through Qt's event dispatch: stop it here, where the
    // handler that raised it has already ended.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showException(QString::fromUtf8(e.what()));
    } catch (...) {
        showException(QStringLiteral("Unknown error."));
    }
    return false;
}

void KorvanApplication::showException(const QString &message) {
    // No parent: the box centres on the screen and does not count as a window of the form,
    // so the form's activation handler does not run when it closes.
    QMessageBox box(QMessageBox::Critical, applicationName(), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("exceptionBox"));
    box.exec();
}

void setUpProgramIdentity() {
    // The title of the program; setApplicationDisplayName would append it to every caption.
    QApplication::setApplicationName(QStringLiteral("Korvan"));
    // The icon is one of the window library's pictures, drawn at the sizes of the desktop
    // entry's icon, so that a 2x task bar shows it sharp.
    QApplication::setWindowIcon(art::programIcon());
}

void setUpApplication() {
    setUpProgramIdentity();
    // Liberation Sans has the metrics of Arial, the closest match on Linux to the bitmap face
    // the layout was drawn with; without the mapping fontconfig picks an arbitrary sans face.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // Application-wide rather than on the window: a style sheet anywhere below the window
    // resets its children to the application font.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}
