// SPDX-License-Identifier: MIT
#include <QApplication>

#include "form/unit1.h"
#include "startup/startup.h"

int main(int argc, char* argv[]) {
    prepareDisplay();
    // The program takes no arguments: Qt sees only the program's name.
    int argumentCount = argc > 0 ? 1 : 0;
    QApplication application(argumentCount, argv);
    prepareApplication();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
