/*
 * Answers one style hint itself, SH_ComboBox_Popup with 0, and leaves the rest to the proxied
 * style.
 */
#include "listpopupstyle.h"

namespace toolkit {

int ListPopupStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace toolkit
