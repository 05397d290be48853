// The yardstick for Ambrel's start: the least a Qt Widgets program with a
// menu bar and a list does before its window is up. It quits on the first
// turn of the event loop after show(), the rule Ambrel follows under
// AMBREL_QUIT_WHEN_SHOWN, so both are timed from exec to the same point.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"));
    file->addAction(QStringLiteral("&Open..."));
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("E&xit"));
    QObject::connect(quit, &QAction::triggered, &app, &QApplication::quit);
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("Attack 1d20+5"), QStringLiteral("Damage 2d6+3"), QStringLiteral("Stats 4d6k3")});
    window.setCentralWidget(list);
    window.resize(900, 600);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
