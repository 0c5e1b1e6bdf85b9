// The yardstick of the start-up benchmark: the least a Qt Widgets program does
// to show a window of the application's size. Prints one line once painted;
// with ORVANE_STARTUP_TRACE set it writes the program's trace lines for its
// few steps too, so the benchmark can set them side by side.

#include "ReferenceWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    mark("main");
    QApplication app(argc, argv);
    mark("application made");
    ReferenceWindow w("reference");
    w.show();
    mark("window shown");
    return app.exec();
}
