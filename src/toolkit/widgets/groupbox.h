#ifndef KELM_WIDGETS_GROUPBOX_H
#define KELM_WIDGETS_GROUPBOX_H

#include <QGroupBox>

namespace toolkit {

// A group box whose frame has the caption in its top edge. Assistive tools
// learn of it only the controls it shows: a control it holds hidden for the
// program's own use is no part of what the user can reach.
class GroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit GroupBox(QWidget *parent = nullptr);
};

} // namespace toolkit

#endif // KELM_WIDGETS_GROUPBOX_H
