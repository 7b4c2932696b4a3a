// The floor of the program's start-up: a plain Qt Widgets window of the main
// window's size with one edit, which has the focus once the window is up.

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor: plain window"));
    window.resize(900, 500);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    layout->addStretch();
    window.show();
    window.activateWindow();
    return application.exec();
}
