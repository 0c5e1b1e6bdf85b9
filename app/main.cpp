#include <QApplication>
#include <QMainWindow>
#include <QStackedWidget>

#include "ui/Navigator.h"

namespace orvane { void registerAllModules(); }

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
    orvane::registerAllModules();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ORVANE"));
    auto *stack = new QStackedWidget(&window);
    window.setCentralWidget(stack);
    orvane::ui::Navigator::instance().setHost(stack);
    window.resize(1100, 650);
    window.show();
    return app.exec();
}
