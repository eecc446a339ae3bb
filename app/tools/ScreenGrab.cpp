// Saves the main window of a running program on the X display as a PNG, for the screenshot
// script: poterima_screengrab <file.png> <left> <top> [<width> <height>]. Without a size, the
// window's size is that of template 102 in the dialog font, so no window manager is needed to
// find it; with one, any part of the screen (the whole desktop) is saved.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "DialogUnits.h"
#include "Resources.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s <file.png> <left> <top> [<width> <height>]\n", argv[0]);
        return 2;
    }
    InstallDialogFontSubstitutions();
    QApplication app(argc, argv);
    const DialogTemplate& main = LoadDialogTemplate(IDD_SIMULATOR_DIALOG);
    const DialogUnits units(DialogFont(main.fontFace, main.fontPointSize));
    const int width = argc == 6 ? std::atoi(argv[4]) : units.ToPixelsX(main.width);
    const int height = argc == 6 ? std::atoi(argv[5]) : units.ToPixelsY(main.height);
    const QPixmap picture =
        app.primaryScreen()->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]), width, height);
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
