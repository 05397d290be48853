// The main window's document cycle, dropped files and printing.

#include <cerrno>
#include <span>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>

#include "document/DocumentFile.h"
#include "framework/Archive.h"
#include "framework/gui/FileNames.h"
#include "framework/gui/ModalHook.h"
#include "framework/gui/QtText.h"
#include "document/UpdateHints.h"
#include "views/panes/AmbrelView.h"
#include "views/mainwindow/MainFrame.h"
#include "views/mainwindow/ReadyDocuments.h"
#include "views/panes/ResultView.h"
#include "views/WindowMemory.h"

namespace {

// Files written on Windows often end in .AMB.
QString DocumentFilter()
{
    // A free function has no tr() of its own, so the context is named by hand to find the window's
    // translations.
    return QCoreApplication::translate("CMainFrame", "Ambrel Files (*.amb *.AMB);;All Files (*)");
}

// Asks for a file name through a file dialog; empty when cancelled.
QString AskFileName(QWidget* parent, bool save, const QString& caption, const QString& filter, const QString& suggested,
                    const QString& suffix, QString* chosenFilter = nullptr)
{
    // A bare name, or none, goes in the folder of the last file chosen.
    const QString lastFolder = WindowMemory::LastFolder();
    // With last folder /home/a/sets, "Untitled.amb" becomes /home/a/sets/Untitled.amb, and an
    // empty suggestion becomes the folder itself. A full path is kept, so Save As on an open file
    // starts beside that file.
    const QString start = !lastFolder.isEmpty() && (suggested.isEmpty() || QFileInfo(suggested).isRelative())
        ? QDir(lastFolder).filePath(suggested)
        : suggested;
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (save && !suggested.isEmpty())
        dialog.selectFile(start);
    // Returning before SetLastFolderOf keeps a cancelled dialog from changing the remembered
    // folder.
    if (Modal::Exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    WindowMemory::SetLastFolderOf(dialog.selectedFiles().first());
    QString path = dialog.selectedFiles().first();
    if (chosenFilter) {
        // A name typed without a suffix takes that of the kind of file chosen.
        *chosenFilter = dialog.selectedNameFilter();
        // The pattern wants a suffix right before the closing bracket: "CSV Roll Logs (*.csv)"
        // gives csv, so "log" becomes "log.csv". "All Files (*)" has no "*." and does not match,
        // which leaves the name as typed.
        const QRegularExpressionMatch pattern = QRegularExpression(R"(\*\.(\w+)\))").match(*chosenFilter);
        if (save && pattern.hasMatch() && QFileInfo(path).suffix().isEmpty())
            path += "." + pattern.captured(1);
    }
    return path;
}

}  // namespace

// Both views are refilled from the document before the title is set. Callers set m_pathName first,
// as the title is refreshed here too.
void CMainFrame::InitialUpdate()
{
    m_listView->OnInitialUpdate();
    m_resultView->OnInitialUpdate();
    UpdateTitle();
}

// True means the caller may replace the document: it was unmodified, it has been saved, or the
// user chose No. Call it before touching the document, the path or the undo history.
bool CMainFrame::SaveModified()
{
    if (!m_document.IsModified())
        return true;
    const QString name = m_pathName.isEmpty() ? GetTitle() : UnbrokenPath(FileNames::Shown(m_pathName));
    const auto answer =
        Modal::Message(this, tr("Ambrel"), tr("Save changes to %1?").arg(name), QMessageBox::Warning,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, {}, m_pathName);
    // The result of the save is passed on, so a failed save, or a Save As that the user cancels,
    // counts as Cancel and the changes stay in the window.
    if (answer == QMessageBox::Yes)
        return OnFileSave();
    return answer == QMessageBox::No;
}

// The general message is the headline, looked up under the "DocumentFile" translation context. The
// detail below it carries the path and the reason.
void CMainFrame::ShowFileError(const DocumentFile::Outcome& outcome, const QString& path)
{
    const std::string shown = UnbrokenPath(FileNames::Shown(path)).toStdString();
    Modal::Message(this, tr("Ambrel"), QCoreApplication::translate("DocumentFile", DocumentFile::Message(outcome)),
                   QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton,
                   QString::fromStdString(DocumentFile::Detail(outcome, shown)), path);
}

void CMainFrame::OnFileNewAction() { OnFileNew(); }

// Nothing is cleared until SaveModified agrees, because it still needs the old path to save to.
// Without a path, the next Save goes through Save As, and without a stamp SaveTo has nothing to
// compare the file on disk with.
bool CMainFrame::OnFileNew()
{
    if (!SaveModified())
        return false;
    m_pathName.clear();
    m_fileStamp.reset();
    m_document.OnNewDocument();
    // The recorded steps belong to the sets just discarded, and undoing one on the new document
    // would make no sense.
    m_undo.clear();
    InitialUpdate();
    return true;
}

void CMainFrame::OnFileNewFromTemplate()
{
    const std::vector<ReadyDocuments::Document> documents = ReadyDocuments::Find();
    if (documents.empty()) {
        Modal::Message(this, tr("Ambrel"), tr("No ready documents were found."), QMessageBox::Information);
        return;
    }
    QStringList titles;
    for (const ReadyDocuments::Document& document : documents)
        titles << document.title;
    QInputDialog ask(this);
    ask.setObjectName("newFromTemplate");
    ask.setWindowTitle(tr("New from Template"));
    ask.setLabelText(tr("The ready sets of a game system, as a new document:"));
    ask.setComboBoxItems(titles);
    ask.setComboBoxEditable(false);
    // The order matters: cancelling the list ends here without a question about unsaved changes,
    // which is asked only once a template has been picked.
    if (Modal::Exec(&ask) != QDialog::Accepted || !SaveModified())
        return;
    // indexOf gives -1 for a text that is not in the list, and max turns that into 0. Entry 0
    // exists because an empty list returned earlier.
    const ReadyDocuments::Document& chosen =
        documents[static_cast<size_t>(std::max<qsizetype>(0, titles.indexOf(ask.textValue())))];
    QFile file(chosen.path);
    if (!file.open(QIODevice::ReadOnly)) {
        Modal::Message(this, tr("Ambrel"), tr("Failed to open document."), QMessageBox::Warning, QMessageBox::Ok,
                       QMessageBox::NoButton, file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    try {
        // Load reads through a view of bytes, not a copy, so bytes has to live until it returns.
        // Path, stamp and undo history are changed only after it succeeds, so they still describe
        // the previous document when it throws.
        m_document.Load(std::as_bytes(std::span(bytes.constData(), static_cast<size_t>(bytes.size()))));
    } catch (const ArchiveException&) {
        Modal::Message(this, tr("Ambrel"), tr("Unexpected file format."), QMessageBox::Warning);
        return;
    }
    // A copy: untitled, unchanged until the user changes it.
    m_pathName.clear();
    m_fileStamp.reset();
    m_undo.clear();
    m_document.SetModifiedFlag(false);
    InitialUpdate();
}

void CMainFrame::OnFileOpen()
{
    if (!SaveModified())
        return;
    // Starts in the folder of the open file. An untitled document passes an empty start, for which
    // AskFileName uses the last folder.
    const QString start = m_pathName.isEmpty() ? QString() : QFileInfo(m_pathName).absolutePath();
    const QString path = AskFileName(this, false, tr("Open"), DocumentFilter(), start, {});
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CMainFrame::Recover(const QByteArray& bytes, const QString& originalPath)
{
    try {
        m_document.Load(std::as_bytes(std::span(bytes.constData(), static_cast<size_t>(bytes.size()))));
    } catch (const ArchiveException&) {
        return false;
    }
    // The path is that of the file the sets came from, not of the recovery copy, so Save writes to
    // the original. Clearing the stamp means SaveTo does not compare that file with an earlier
    // state.
    m_pathName = FileNames::Absolute(originalPath);
    m_fileStamp.reset();
    m_undo.clear();
    // Nothing to undo, and yet not as the file is: Save puts the sets back there.
    m_undo.resetClean();
    InitialUpdate();
    m_document.SetModifiedFlag(true);
    return true;
}

// Works on the file alone and does not load it. True tells OpenDocumentFile that the older sets
// are back on disk and that it should load again.
bool CMainFrame::OfferRestore(const DocumentFile::Outcome& interrupted, const QString& path)
{
    const QString name = QDir::toNativeSeparators(FileNames::Shown(path));
    const auto answer = Modal::Message(
        this, tr("Ambrel"),
        tr("The last save of %1 was interrupted, and the file holds part of the old sets and part of the new. "
           "Restore the sets from before that save?")
            .arg(name),
        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes,
        tr("They are kept in %1.")
            .arg(QDir::toNativeSeparators(
                FileNames::Shown(FileNames::FromBytes(QByteArray::fromStdString(interrupted.journal))))));
    if (answer != QMessageBox::Yes)
        return false;
    if (const auto restored = DocumentFile::Restore(FileNames::ToBytes(path).toStdString()); !restored.Ok()) {
        ShowFileError(restored, path);
        return false;
    }
    return true;
}

// Does not ask about unsaved changes itself: the Open command and the drop handler call
// SaveModified first, and a new caller has to do the same.
bool CMainFrame::OpenDocumentFile(const QString& path)
{
    const std::string file = FileNames::ToBytes(path).toStdString();
    DocumentFile::FileStamp stamp;
    // The stamp goes into a local and reaches m_fileStamp only after success. A failed open thus
    // leaves the stamp of the document still shown.
    auto result = DocumentFile::Load(m_document, file, &stamp);
    if (result == DocumentFile::Result::Interrupted) {
        // A torn file is never opened: it is put back first, or left as it is.
        if (!OfferRestore(result, path))
            return false;
        // This second result goes through the same check below, so a file that still cannot be
        // loaded after the restore is reported, not offered for restoring again.
        result = DocumentFile::Load(m_document, file, &stamp);
    }
    if (!result.Ok()) {
        // The document and its list stay exactly as they were.
        ShowFileError(result, path);
        return false;
    }
    m_pathName = FileNames::Absolute(path);
    m_fileStamp = stamp;
    m_undo.clear();
    m_recentFiles.Add(m_pathName);
    UpdateRecentFileMenu();
    InitialUpdate();
    // Told last, when the window already shows the document. NewerOptionsText reads m_pathName, so
    // the path must be set before this.
    if (m_document.HasNewerOptions())
        Modal::Message(this, tr("Ambrel"), NewerOptionsText(), QMessageBox::Information);
    return true;
}

QString CMainFrame::NewerOptionsText() const
{
    return tr("%1 holds options of a newer version of Ambrel, which this one does not understand: its sets roll "
              "as their nearest classic sets, and saving it here drops those options.")
        .arg(UnbrokenPath(FileNames::Shown(m_pathName)));
}

void CMainFrame::OnFileSaveAction() { OnFileSave(); }
void CMainFrame::OnFileSaveAsAction() { OnFileSaveAs(); }

bool CMainFrame::OnFileSave()
{
    if (m_pathName.isEmpty())
        return OnFileSaveAs();
    return SaveTo(m_pathName);
}

bool CMainFrame::OnFileSaveAs()
{
    // An untitled document suggests its title with the suffix, as in "Untitled.amb". An open file
    // suggests its own full path, which keeps the dialog in that file's folder.
    const QString suggested = m_pathName.isEmpty() ? GetTitle() + ".amb" : m_pathName;
    const QString path = AskFileName(this, true, tr("Save As"), DocumentFilter(), suggested, "amb");
    if (path.isEmpty())
        return false;
    return SaveTo(path);
}

// Both Save and Save As end here. The questions come before the write, and the window's path,
// stamp and clean mark change only after it succeeds, so a refusal or an error leaves the window
// tied to its previous file.
bool CMainFrame::SaveTo(const QString& path)
{
    const std::string file = FileNames::ToBytes(path).toStdString();
    // Another Ambrel, ambrel-cli or a sync tool may have written the file
    // since it was opened here; their change is not dropped unasked.
    // A new file has nothing to lock; one that another program holds locked
    // is not written over while it changes it.
    DocumentFile::FileLock lock;
    // Only EWOULDBLOCK, a lock held elsewhere, stops the save. Other failures to lock, such as for
    // a file that does not exist yet, let it go on.
    if (const auto locked = lock.Acquire(file, false, 2000); !locked.Ok() && locked.error == EWOULDBLOCK) {
        ShowFileError(locked, path);
        return false;
    }
    if (m_document.HasNewerOptions()) {
        const auto answer = Modal::Message(this, tr("Ambrel"), NewerOptionsText() + "\n\n" + tr("Save anyway?"),
                                           QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    // The stamp is read after the lock attempt, so a change made while waiting for another program
    // is noticed too.
    const auto onDisk = DocumentFile::StampOf(file);
    // Asks only when saving over the open file itself. Save As to another path skips it, as does a
    // document without a stamp (new, from a template or recovered) or a file with no stamp on
    // disk.
    if (m_fileStamp && onDisk && *onDisk != *m_fileStamp && FileNames::Absolute(path) == m_pathName) {
        const QString name = UnbrokenPath(FileNames::Shown(m_pathName));
        const auto answer =
            Modal::Message(this, tr("Ambrel"),
                           tr("%1 has been changed by another program since it was opened. Save anyway?").arg(name),
                           QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}, m_pathName);
        if (answer != QMessageBox::Yes)
            return false;
    }
    DocumentFile::FileStamp stamp;
    if (const auto saved = DocumentFile::Save(m_document, file, &stamp); !saved.Ok()) {
        ShowFileError(saved, path);
        return false;
    }
    // The stamp of what was just written becomes the new reference. With the old one kept, the
    // next Save would take this window's own write for another program's change.
    m_fileStamp = stamp;
    m_document.NewerOptionsDropped();
    // The undo history survives a save, and only its clean point moves to the present state.
    m_undo.setClean();
    m_pathName = FileNames::Absolute(path);
    m_recentFiles.Add(m_pathName);
    UpdateRecentFileMenu();
    UpdateTitle();
    return true;
}

void CMainFrame::OnSaveTranscriptAs()
{
    // The transcript as it reads, or the roll log as CSV: a row per roll.
    const QString csvFilter = tr("CSV Roll Logs (*.csv)");
    QString chosen;
    const QString path = AskFileName(this, true, tr("Save Transcript As"),
                                     tr("Text Files (*.txt)") + ";;" + csvFilter + ";;" + tr("All Files (*)"),
                                     tr("Transcript.txt"), {}, &chosen);
    if (path.isEmpty())
        return;
    // Either sign is enough: the CSV filter gives CSV whatever the suffix, and "rolls.csv" typed
    // under the text filter gives CSV too.
    const bool csv = chosen == csvFilter || path.endsWith(".csv", Qt::CaseInsensitive);
    QSaveFile file(path);
    const QByteArray text = csv ? QByteArray::fromStdString(m_document.Log().Csv()) : m_resultView->Text().toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only in commit. A failed open
    // or a short write stops the chain before that, so an earlier transcript of the same name
    // stays intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        Modal::Message(this, tr("Ambrel"), tr("Failed to save the transcript."), QMessageBox::Warning);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) {
                // One local file among the URLs is enough to accept the drag. If only web links
                // are dragged, the event is not accepted here.
                event->acceptProposedAction();
                return;
            }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        // The first local file is the one opened: for a web link, a.amb and b.amb, the link is
        // skipped, a.amb is opened and b.amb is ignored.
        if (!url.isLocalFile())
            continue;
        event->acceptProposedAction();
        activateWindow();
        // Questions and messages wait until the drag has ended, so the
        // program the file came from is not left hanging.
        const QString path = FileNames::FromUrl(url);
        // The path is captured by value because the event and its data are gone when the lambda
        // runs. Passing this as the context drops the queued call if the window is destroyed
        // first.
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                if (SaveModified())
                    OpenDocumentFile(path);
            },
            Qt::QueuedConnection);
        return;
    }
}

// Called directly by Print, and by the preview through paintRequested each time it needs its pages
// drawn, so it should do nothing but draw.
void CMainFrame::PrintActivePane(QPrinter* printer)
{
    if (m_activePane == Pane::Transcript)
        m_resultView->Print(printer);
    else
        m_listView->Print(printer);
}

void CMainFrame::OnFilePrint()
{
    // The printer is made on first use and then kept, so choices made in Page Setup or the print
    // dialog carry over to later prints and previews.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), this);
    if (Modal::Exec(&dialog) == QDialog::Accepted)
        PrintActivePane(m_printer.get());
}

void CMainFrame::OnFilePrintPreview()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintPreviewDialog preview(m_printer.get(), this);
    // Must be connected before the dialog runs, since the preview gets its pages through this
    // signal.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &CMainFrame::PrintActivePane);
    // Qt's preview has no way out but the title bar: give it a Close button.
    if (auto* tools = preview.findChild<QToolBar*>()) {
        tools->addSeparator();
        // Closing through reject ends the modal run below, just as the title bar does.
        QAction* close = tools->addAction(tr("&Close"), &preview, &QDialog::reject);
        close->setObjectName("closePreview");
        qobject_cast<QToolButton*>(tools->widgetForAction(close))->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // A page is read at the window's size, not at the few pixels the
    // preview asks for, and it opens showing the whole page.
    preview.resize(size().expandedTo(QSize(800, 600)));
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
        pages->fitInView();
    Modal::Exec(&preview);
}

void CMainFrame::OnFilePrintSetup()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(m_printer.get(), this);
    // The result is not needed, as the dialog itself writes accepted settings into m_printer.
    Modal::Exec(&dialog);
}
