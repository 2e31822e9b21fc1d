#include "table/ZibZibProgram.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zibzib"));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.hevrin.ZibZib"));
    ZibZibProgram program(QCoreApplication::arguments());
    program.Start();
    return app.exec();
}
