#ifndef KELM_WIDGETS_GROUPBOXACCESSIBLE_H
#define KELM_WIDGETS_GROUPBOXACCESSIBLE_H

#include <QAccessibleWidget>

class QGroupBox;

namespace toolkit {

// What assistive tools learn of a group box: a grouping named by its caption,
// whose children are the controls it shows.
class GroupBoxAccessible : public QAccessibleWidget
{
public:
    explicit GroupBoxAccessible(QGroupBox *box);

    // Serves the group boxes of the toolkit; to be installed with
    // QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> shownControls() const;
};

} // namespace toolkit

#endif // KELM_WIDGETS_GROUPBOXACCESSIBLE_H
