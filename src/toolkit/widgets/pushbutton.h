#ifndef KELM_WIDGETS_PUSHBUTTON_H
#define KELM_WIDGETS_PUSHBUTTON_H

#include <QPushButton>

namespace toolkit {

// A push button that is never a default button; while it has the focus, Space
// and Enter press it.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace toolkit

#endif // KELM_WIDGETS_PUSHBUTTON_H
