#ifndef KELM_WIDGETS_LABELEDEDIT_H
#define KELM_WIDGETS_LABELEDEDIT_H

#include "longtextlineedit.h"

#include <QPointer>

class QLabel;

namespace toolkit {

// A single-line edit with a caption label of its own. The label lives in the
// edit's parent, left-aligned with the edit and 3 pixels above it, and sizes
// itself to its text. The edit has no length limit.
//
// Every typed character, also one composed by an input method, is offered to
// characterTyped() before the edit takes it, each character of a text typed
// at once on its own; a handler that sets the character to 0 swallows that
// character. Editing that does not arrive as a typed character (Delete,
// pasting through the context menu) is not offered. The edit reads the
// character back when the signal returns, so a handler must be connected
// directly (Qt::DirectConnection) to be able to swallow it.
class LabeledEdit : public LongTextLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)

public:
    explicit LabeledEdit(QWidget *parent = nullptr);
    ~LabeledEdit() override;

    QString labelText() const;
    void setLabelText(const QString &text);
    QLabel *label() const;

signals:
    void characterTyped(char &key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString offerCharacters(const QString &text);
    void placeLabel();

    // Lives in the edit's parent, or nowhere while the edit has none; the edit
    // takes it along when it goes.
    QPointer<QLabel> m_label;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LABELEDEDIT_H
