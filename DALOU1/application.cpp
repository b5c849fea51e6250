// SPDX-License-Identifier: MIT
#include "application.h"

#include "art.h"
#include "preload.h"

#include <QFont>
#include <QMessageBox>
#include <exception>

KorvanApplication::KorvanApplication(int &argc, char **argv)
    : QApplication(argc, argv) {}

// The start-up thread may still be loading image plugins, which needs the application object.
KorvanApplication::~KorvanApplication() {
    preload::finish();
}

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

void setUpApplication() {
    // The icon is one of the window library's pictures (see TForm1's constructor), drawn at the
    // sizes of the desktop entry's icon, so that a 2x task bar shows it sharp.
    Q_INIT_RESOURCE(korvan);
    // The title of the program; setApplicationDisplayName would append it to every caption.
    QApplication::setApplicationName(QStringLiteral("Korvan"));
    QApplication::setWindowIcon(art::programIcon());
    // Liberation Sans has the metrics of Arial, the closest match on Linux to the bitmap face
    // the layout was drawn with; without the mapping fontconfig picks an arbitrary sans face.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // Application-wide rather than on the window: a style sheet anywhere below the window
    // resets its children to the application font.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}
