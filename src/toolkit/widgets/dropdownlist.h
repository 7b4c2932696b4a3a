#ifndef KELM_WIDGETS_DROPDOWNLIST_H
#define KELM_WIDGETS_DROPDOWNLIST_H

#include <QComboBox>

namespace toolkit {

// A choose-only drop-down list. Opened, by the mouse or the keyboard, it shows
// its entries as a list below the box, at most maxVisibleItems of them at a
// time and scrolling for more, each entry as high as the font's text.
// Assistive tools follow the focus into the open list onto the entry the
// keyboard is on.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownList(QWidget *parent = nullptr);

    void showPopup() override;
};

} // namespace toolkit

#endif // KELM_WIDGETS_DROPDOWNLIST_H
