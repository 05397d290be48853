#include "views/windows/NotationHelpWindow.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "model/notation/NotationHelp.h"
#include "views/WindowMemory.h"

namespace {

QString Translated(const char* text) { return QCoreApplication::translate("NotationHelp", text); }

constexpr char kScheme[] = "roll";

// Given the focus from the keyboard or as the window opens, the page shows
// where it is by its first example selected (its last, by Backtab), which
// Enter then follows.
class LinkPage : public QTextBrowser {
protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QTextBrowser::focusInEvent(event);
        const bool forward = event->reason() != Qt::BacktabFocusReason;
        if (event->reason() != Qt::MouseFocusReason && !textCursor().hasSelection()) {
            moveCursor(forward ? QTextCursor::Start : QTextCursor::End);
            QTextBrowser::focusNextPrevChild(forward);
        }
    }
};

}  // namespace

QString NotationHelpWindow::Html()
{
    QString html = "<h2>" + Translated(NotationHelp::kTitle).toHtmlEscaped() + "</h2><p>" +
        Translated(NotationHelp::kOpening).toHtmlEscaped() + "</p><table cellspacing=\"6\">";
    for (const NotationHelp::Example& example : NotationHelp::Examples()) {
        const QString notation = QString::fromUtf8(example.notation);
        QUrl link;
        link.setScheme(kScheme);
        link.setPath(notation);
        html += QString("<tr><td><a href=\"%1\"><code>%2</code></a></td><td>%3</td></tr>")
                    .arg(QString::fromUtf8(link.toEncoded()).toHtmlEscaped(), notation.toHtmlEscaped(),
                         Translated(example.meaning).toHtmlEscaped());
    }
    return html + "</table><p>" + Translated(NotationHelp::kClosing).toHtmlEscaped() + "</p>";
}

NotationHelpWindow::NotationHelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("notationHelp");
    setWindowTitle(Translated(NotationHelp::kTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    m_page = new LinkPage;
    m_page->setObjectName("notationPage");
    m_page->setOpenLinks(false);
    m_page->setHtml(Html());
    connect(m_page, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.scheme() == kScheme)
            emit exampleChosen(link.path());
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter on an example follows it: the page is not a form to accept.
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page, 1);
    layout->addWidget(buttons);
    resize(WindowMemory::Size("notationHelp", {580, 600}, *this));
}

NotationHelpWindow::~NotationHelpWindow() { WindowMemory::SetSize("notationHelp", size()); }
