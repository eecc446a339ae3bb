// Accelerator table 131 of the main window. Each key acts only with Shift, Ctrl and Alt up,
// except Alt+F4, which the table consumes as a command that nothing handles. On a desktop
// with a window manager, Alt+F4 never reaches the program: the window manager takes it and
// sends the same close request as the close box, so there it closes the window (saving the
// book) as the close box does. The row only matters where keys reach the window unfiltered.
#include <Qt>

#include "Resources.h"

const std::vector<AcceleratorEntry>& LoadAccelerators(int id) {
    static const std::vector<AcceleratorEntry> kMainWindow = {
        {Qt::Key_Return, 0, IDC_CALCULATE},  {Qt::Key_Enter, Qt::KeypadModifier, IDC_CALCULATE},
        {Qt::Key_Escape, 0, IDC_CALCULATE},  {Qt::Key_F5, 0, IDC_CALCULATE},
        {Qt::Key_F8, 0, IDC_GRAPH1},         {Qt::Key_F9, 0, ID_OPEN_ISSUER_SEARCH_PAGE},
        {Qt::Key_F12, 0, ID_OPEN_HOME_PAGE}, {Qt::Key_F4, Qt::AltModifier, ID_CLOSE_CONSUMED},
        {Qt::Key_F7, 0, ID_PRICE_TABLE},     {Qt::Key_F6, 0, ID_COMPARE},
        {Qt::Key_F4, 0, ID_HISTORY},
    };
    static const std::vector<AcceleratorEntry> kNone;
    return id == IDR_ACCELERATOR ? kMainWindow : kNone;
}
