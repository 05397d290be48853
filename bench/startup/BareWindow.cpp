// The yardstick for Ambrel's start: about the least a Qt Widgets program with
// a menu bar and a list does before its window is up. It quits on the first
// turn of the event loop after its window is first exposed (so after the
// first frame is painted), the rule Ambrel follows under
// AMBREL_QUIT_WHEN_SHOWN, so both are timed from exec to the same point.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace {

// Quits once a top-level window has been exposed and has painted. The expose
// event is seen before the window handles it, so the quit is queued behind
// the paint. It watches the application, as some platforms expose the window
// inside show() itself.
class QuitWhenExposed : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isTopLevel() && window->isExposed()) {
                qApp->removeEventFilter(this);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuitWhenExposed quitWhenExposed;
    app.installEventFilter(&quitWhenExposed);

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
    return app.exec();
}
