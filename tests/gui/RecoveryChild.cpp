// A window with unsaved changes, to be killed: the recovery tests start it,
// wait for its recovery copy, kill it with SIGKILL and recover its sets.
//   ambrel_recovery_child FILE|"" NAME
// Opens FILE (or a new document), adds a set called NAME, waits until the
// copy is written, then prints "ready" and the document's bytes in hex, and
// runs until it is killed.

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "document/AmbrelDoc.h"
#include "views/mainwindow/MainFrame.h"
#include "views/mainwindow/RecoveryCopy.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    RecoveryCopy::SetDelay(10);
    CMainFrame frame;
    if (argv[1][0] == '\0' || !frame.OpenDocumentFile(QString::fromLocal8Bit(argv[1])))
        frame.OnFileNew();
    CAmbrelSet set;
    set.Init({.name = argv[2], .count = 3});
    frame.GetDocument().AddSet(set);
    frame.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!QFileInfo::exists(frame.Recovery().CopyPath()))
            return;
        poll.stop();
        const std::string bytes = frame.GetDocument().Store();
        std::printf("ready %s\n", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex().constData());
        std::fflush(stdout);
    });
    poll.start(5);
    return app.exec();
}
