#ifndef KELM_WIDGETS_FOCUSFRAME_H
#define KELM_WIDGETS_FOCUSFRAME_H

#include <QFocusFrame>
#include <QPointer>

namespace toolkit {

// A frame drawn around a control while the keyboard focus is in it or in one
// of its parts, for a control that shows no focus of its own, such as the
// browser view, whose page takes the focus through a widget of its own. That
// part is named for assistive tools as the control is, so that they announce
// the control rather than a nameless area.
class FocusFrame : public QFocusFrame
{
    Q_OBJECT

public:
    // Lives in the control's parent, which owns it.
    explicit FocusFrame(QWidget *control);

private:
    void followFocus(QWidget *focused);

    QPointer<QWidget> m_control;
};

} // namespace toolkit

#endif // KELM_WIDGETS_FOCUSFRAME_H
