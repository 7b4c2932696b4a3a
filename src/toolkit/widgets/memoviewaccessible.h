#ifndef KELM_WIDGETS_MEMOVIEWACCESSIBLE_H
#define KELM_WIDGETS_MEMOVIEWACCESSIBLE_H

#include <QAccessibleWidget>

namespace toolkit {

class MemoView;

// The view inside a text area as assistive tools would meet it: not at all.
// The text area is the object they know (MemoAccessible), and it tells of the
// view's cursor and selection. The view's own reports, which Qt sends for it
// as for any QPlainTextEdit, even while hidden, and which would name an
// object no tool finds in the tree, are not sent, since Qt sends nothing for
// an interface that is not valid. Nor can a tool edit the document through
// it, as it could through Qt's own interface of a read-only QPlainTextEdit.
class MemoViewAccessible : public QAccessibleWidget
{
public:
    explicit MemoViewAccessible(MemoView *view);

    bool isValid() const override;
};

} // namespace toolkit

#endif // KELM_WIDGETS_MEMOVIEWACCESSIBLE_H
