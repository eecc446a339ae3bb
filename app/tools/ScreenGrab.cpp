// Saves the main window of a running program on the X display as a PNG, for the screenshot
// script: poterima_screengrab <file.png> <left> <top>. The window's size is that of template
// 102 in the dialog font, so no window manager is needed to find it.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

#include "DialogUnits.h"
#include "Resources.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file.png> <left> <top>\n", argv[0]);
        return 2;
    }
    InstallDialogFontSubstitutions();
    QApplication app(argc, argv);
    const DialogTemplate& main = LoadDialogTemplate(IDD_SIMULATOR_DIALOG);
    const DialogUnits units(DialogFont(main.fontFace, main.fontPointSize));
    const QPixmap picture =
        app.primaryScreen()->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]),
                                        units.ToPixelsX(main.width), units.ToPixelsY(main.height));
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
