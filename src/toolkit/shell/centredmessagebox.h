#ifndef KELM_SHELL_CENTREDMESSAGEBOX_H
#define KELM_SHELL_CENTREDMESSAGEBOX_H

#include <QMessageBox>

namespace toolkit {

// A message box that stands centred on the primary display. Qt places a box
// before it has laid out its text and buttons, so the box would stand off the
// centre by the size it takes on then; this one is centred once it has its
// final size, before the window system shows it.
class CentredMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    CentredMessageBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace toolkit

#endif // KELM_SHELL_CENTREDMESSAGEBOX_H
