#include "table/ZibZibProgram.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zibzib"));
    ZibZibProgram program(QCoreApplication::arguments());
    program.Start();
    return app.exec();
}
