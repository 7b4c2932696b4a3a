#ifndef KELM_WIDGETS_DROPDOWNLISTACCESSIBLE_H
#define KELM_WIDGETS_DROPDOWNLISTACCESSIBLE_H

#include <QAccessibleWidget>

class QComboBox;

namespace toolkit {

// What assistive tools learn of a drop-down list: a combo box named by its
// accessible name, or else by its label, whose value is the chosen entry.
// Qt's own interface names a choose-only list by its value on Linux, so a
// screen reader would announce "1" rather than what the list chooses.
class DropDownListAccessible : public QAccessibleWidget
{
public:
    explicit DropDownListAccessible(QComboBox *list);

    // Serves the lists of the toolkit; to be installed with
    // QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QComboBox *list() const;
};

} // namespace toolkit

#endif // KELM_WIDGETS_DROPDOWNLISTACCESSIBLE_H
