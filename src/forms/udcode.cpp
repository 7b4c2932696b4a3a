#include "udcode.h"

#include "handlerconnection.h"
#include "placement.h"
#include "windowfont.h"

using toolkit::connectHandler;

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : toolkit::Form(parent, Qt::Dialog)
{
    setupUi(this);
    applyDesignedLayout();
    // The code's rows stand as far apart as the designed face's lines, also
    // where the face standing in for it on a scaled screen sets them tighter.
    Memo1->setLineSpacing(toolkit::layoutTextHeight(font()));

    connectHandler(this, &TForm2::created, this, &TForm2::FormCreate);
    connectHandler(this, &TForm2::activated, this, &TForm2::FormActivate);
    connectHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connectHandler(SpeedButton1, &QPushButton::clicked, this, &TForm2::SpeedButton1Click);
}

// The code window stands at a quarter of the screen's height and a fifth of
// its width, placed anew every time it is shown.
void TForm2::FormCreate(QObject *)
{
    toolkit::placeOnScreen(Form2, 4, 5);
}

void TForm2::FormActivate(QObject *)
{
    toolkit::placeOnScreen(Form2, 4, 5);
}

void TForm2::Button1Click(QObject *)
{
    setActiveControl(Memo1);
    close();
}

void TForm2::SpeedButton1Click(QObject *)
{
    Memo1->selectAll();
}
