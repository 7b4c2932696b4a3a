#ifndef KELM_WIDGETS_BEVEL_H
#define KELM_WIDGETS_BEVEL_H

#include <QFrame>

namespace toolkit {

// A groove that parts one group of controls from the next: a sunken box as
// thin as its geometry makes it. Assistive tools learn of it as a separator
// (BevelAccessible), not as a frame named after the box it stands in.
class Bevel : public QFrame
{
    Q_OBJECT

public:
    explicit Bevel(QWidget *parent = nullptr);
};

} // namespace toolkit

#endif // KELM_WIDGETS_BEVEL_H
