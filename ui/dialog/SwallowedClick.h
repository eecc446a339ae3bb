// A click that moves the focus out of a field can make the field's handler show a modal box.
// On Windows that box swallows the click; here the press would still reach the
// button or list item after the box closed and run its command (and a second box) as well.
// DropClickBeingDelivered eats the mouse press now on its way, and its release.
#pragma once

// Call from a focus-out handler running inside a mouse press. When the press never arrives
// (the focus moved for another reason), nothing is eaten once the event loop is idle again.
void DropClickBeingDelivered();
