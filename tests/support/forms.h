#ifndef KELM_TESTSUPPORT_FORMS_H
#define KELM_TESTSUPPORT_FORMS_H

#include "modalwindows.h"

#include <QMetaMethod>
#include <QStringList>

class QObject;
class QWidget;

namespace kelmtest {

// Creates the main window and the code window as the program does at
// start-up, and destroys both when it goes out of scope.
class Forms
{
public:
    Forms();
    ~Forms();

    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    // Shows the main window as the event loop does at start and waits until
    // it is active.
    void showMainWindow();
};

// The main window's browser view, started now unless it has started, as by
// the window's first paint or its first preview. It comes from the browser
// module, as in the program, so a test that links no Qt WebEngine reaches it
// as a widget and through its meta-object.
QWidget *startedPreviewView();

// The signal of the object with the signature, such as "loadStarted()", for
// a QSignalSpy on an object whose class the test does not link, such as the
// preview view.
QMetaMethod signalOf(const QObject *object, const char *signature);

// The program as the user finds it after start-up: both forms created, the
// main window shown and active, and a stand-in for the user at every modal
// window. The stand-in goes first when it goes out of scope, then the forms.
class RunningProgram
{
public:
    RunningProgram();

    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // The texts of the message boxes shown so far, in order.
    QStringList messageTexts() const;

    Forms forms;
    ModalWindows modal;
};

} // namespace kelmtest

#endif // KELM_TESTSUPPORT_FORMS_H
