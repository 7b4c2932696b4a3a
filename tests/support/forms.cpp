/*
 * Creates the program's two forms through the application object, which must exist by then, and
 * lets tests reach them by the globals Form1 and Form2.
 */
#include "forms.h"

#include "application.h"
#include "browserhost.h"
#include "udcode.h"
#include "umain.h"

#include <QMetaMethod>
#include <QTest>

namespace kelmtest {

Forms::Forms()
{
    toolkit::Application *application = toolkit::Application::instance();
    application->createForm(Form1);
    application->createForm(Form2);
}

Forms::~Forms()
{
    toolkit::Application::instance()->destroyForms();
    // Cleared so that no later code reaches a destroyed form through the globals.
    Form2 = nullptr;
    Form1 = nullptr;
}

void Forms::showMainWindow()
{
    Form1->show();
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        qWarning("the main window did not become active");
}

QWidget *startedPreviewView()
{
    Form1->browser->start();
    return Form1->browser->view();
}

QMetaMethod signalOf(const QObject *object, const char *signature)
{
    const QMetaObject *type = object->metaObject();
    // An unknown signature gives index -1 and so an invalid QMetaMethod.
    return type->method(type->indexOfSignal(QMetaObject::normalizedSignature(signature).constData()));
}

RunningProgram::RunningProgram()
{
    // The members are built before this body runs, so modal already watches when the window
    // appears.
    forms.showMainWindow();
}

QStringList RunningProgram::messageTexts() const
{
    QStringList texts;
    for (const ShownMessage &message : modal.messages)
        texts << message.text;
    return texts;
}

} // namespace kelmtest
