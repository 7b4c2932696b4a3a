#ifndef KELM_WIDGETS_BEVELACCESSIBLE_H
#define KELM_WIDGETS_BEVELACCESSIBLE_H

#include <QAccessibleWidget>

namespace toolkit {

class Bevel;

// What assistive tools learn of a bevel: a separator with no name. Qt's own
// interface of a frame is a border named by the caption of the group box
// around it, which a screen reader reads as a second box of that name.
class BevelAccessible : public QAccessibleWidget
{
public:
    explicit BevelAccessible(Bevel *bevel);

    // Serves the bevels; to be installed with QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
};

} // namespace toolkit

#endif // KELM_WIDGETS_BEVELACCESSIBLE_H
