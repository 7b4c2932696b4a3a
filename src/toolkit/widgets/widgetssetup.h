#ifndef KELM_WIDGETS_WIDGETSSETUP_H
#define KELM_WIDGETS_WIDGETSSETUP_H

namespace toolkit {

// Sets the process up for the widgets, before the application object exists:
// assistive tools learn of the drop-down lists, the group boxes, the
// long-text edits and the text areas through the widgets' own accessible
// interfaces, which tell what Qt's would get wrong for them.
void setUpWidgets();

} // namespace toolkit

#endif // KELM_WIDGETS_WIDGETSSETUP_H
