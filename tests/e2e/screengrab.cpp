// SPDX-License-Identifier: MIT
// Saves what the X server shows as a PNG: screengrab FILE.
// The end-to-end tests read the picture from it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screengrab FILE.png\n");
        return 2;
    }
    int argumentCount = 1;
    QGuiApplication application(argumentCount, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "screengrab: could not grab the screen into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
