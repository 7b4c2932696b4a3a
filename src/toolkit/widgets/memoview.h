#ifndef KELM_WIDGETS_MEMOVIEW_H
#define KELM_WIDGETS_MEMOVIEW_H

#include <QPlainTextEdit>

namespace toolkit {

class LineSpacingLayout;
class MemoText;

// The part of a text area that shows its text: a read-only, word-wrapping
// QPlainTextEdit without scroll bars that selects by mouse and keyboard and
// shows its selection only while it has the focus. What it puts on the
// clipboard, into a drag or into the selection is the held text of what is
// selected, not the document's own text.
class MemoView : public QPlainTextEdit
{
    Q_OBJECT

public:
    MemoView(const MemoText &text, QWidget *parent);

    // The distance from one row's top to the next's; 0, the default, takes
    // the font's own.
    void setLineSpacing(int pixels);

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    const MemoText &m_text;
    LineSpacingLayout *m_layout;
};

} // namespace toolkit

#endif // KELM_WIDGETS_MEMOVIEW_H
