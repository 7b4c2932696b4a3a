#ifndef KELM_WIDGETS_LISTPOPUPSTYLE_H
#define KELM_WIDGETS_LISTPOPUPSTYLE_H

#include <QProxyStyle>

namespace toolkit {

// The application's style, except that a choose-only drop-down list opens as
// a list below the box rather than as a menu. Styles such as Fusion draw the
// menu with tall entries, ignore the list's maxVisibleItems and let it grow
// to the screen's height; the list keeps to maxVisibleItems, and its entries
// are as high as the font's text.
class ListPopupStyle : public QProxyStyle
{
    Q_OBJECT

public:
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace toolkit

#endif // KELM_WIDGETS_LISTPOPUPSTYLE_H
