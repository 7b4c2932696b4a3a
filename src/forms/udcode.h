#ifndef KELM_FORMS_UDCODE_H
#define KELM_FORMS_UDCODE_H

#include "form.h"
#include "ui_udcode.h"

// The code window: the table code in a read-only text area, ready to be
// selected and copied, shown modally by the table code generator.
class TForm2 : public toolkit::Form, public Ui::TForm2
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
};

extern TForm2 *Form2;

#endif // KELM_FORMS_UDCODE_H
