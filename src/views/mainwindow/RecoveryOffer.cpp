#include "views/mainwindow/RecoveryOffer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "document/AmbrelDoc.h"
#include "framework/gui/FileNames.h"
#include "framework/gui/ModalHook.h"
#include "framework/gui/QtText.h"
#include "views/mainwindow/MainFrame.h"
#include "views/mainwindow/RecoveryCopy.h"

namespace {

// Its texts, translated.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RecoveryOffer)
};

void ReportUnreadable(QWidget* parent, const QString& keptAs)
{
    Modal::Message(parent, Text::tr("Ambrel"),
                   Text::tr("Unsaved changes kept after Ambrel did not close normally cannot be read.\n"
                            "They are kept in %1.")
                       .arg(UnbrokenPath(keptAs)),
                   QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, {}, keptAs);
}

}  // namespace

void OfferRecovery(CMainFrame& frame)
{
    bool frameIsFree =
        frame.GetPathName().isEmpty() && frame.GetDocument().Sets().IsEmpty() && !frame.GetDocument().IsModified();
    for (RecoveryCopy::Orphan& orphan : RecoveryCopy::FindOrphans()) {
        if (!orphan.Read()) {
            ReportUnreadable(&frame, orphan.KeepAside());
            continue;
        }
        const QString name = orphan.OriginalPath().isEmpty()
            ? Text::tr("Untitled")
            : UnbrokenPath(FileNames::Shown(FileNames::FileName(orphan.OriginalPath())));
        const auto answer =
            Modal::Message(&frame, Text::tr("Ambrel"),
                           Text::tr("Ambrel did not close normally. Recover the unsaved changes to %1?").arg(name),
                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            orphan.Discard();
            continue;
        }
        CMainFrame* target = &frame;
        if (!frameIsFree) {
            target = new CMainFrame;
            target->setAttribute(Qt::WA_DeleteOnClose);
            target->OnFileNew();
        }
        if (!target->Recover(orphan.Bytes(), orphan.OriginalPath())) {
            if (target != &frame)
                delete target;
            ReportUnreadable(&frame, orphan.KeepAside());
            continue;
        }
        orphan.Discard();
        frameIsFree = false;
        if (target != &frame)
            target->show();
    }
}
