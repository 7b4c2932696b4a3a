// What the program's start-up is measured against: a bare window of the main
// window's size that holds an edit and a QWebEngineView, as a program that
// links Qt WebEngine and shows its view at once starts.

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor: web view"));
    window.resize(900, 500);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    auto *view = new QWebEngineView;
    layout->addWidget(view);
    // Its empty page started now, the view's drawing child exists before the
    // window does, so that the window is made fit for it at once; otherwise
    // Qt would replace the window just shown by a new one, which would then
    // not have the focus.
    view->page()->triggerAction(QWebEnginePage::Stop);
    window.show();
    window.activateWindow();
    return application.exec();
}
