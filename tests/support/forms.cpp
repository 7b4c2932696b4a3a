/*
 * Builds the program's two forms for a test and reads back what the user would see. Forms fills
 * the globals Form1 and Form2 through the application object, which must exist by then, and the
 * free functions work on Form1, so they need a living Forms.
 */
#include "forms.h"

#include "application.h"
#include "browserhost.h"
#include "udcode.h"
#include "umain.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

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
    // The globals outlive the forms, so they are cleared to leave no dangling pointers.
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

QWebEngineView *previewView()
{
    Form1->browser->start();
    return qobject_cast<QWebEngineView *>(Form1->browser->view());
}

QString shownText()
{
    constexpr int loadTimeout = 30000;
    // The page answers asynchronously, perhaps after the wait has given up, so the callback shares
    // ownership of the slot.
    auto text = std::make_shared<std::optional<QString>>();
    previewView()->page()->toPlainText([text](const QString &plainText) { *text = plainText; });
    if (!QTest::qWaitFor([&] { return text->has_value(); }, loadTimeout))
        return QStringLiteral("(the view gave no text)");
    return **text;
}

RunningProgram::RunningProgram()
{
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
