#include "views/panes/ResultView.h"

#include <algorithm>
#include <utility>

#include <QFontDatabase>
#include <QPrinter>
#include <QTextCharFormat>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "document/AmbrelDoc.h"
#include "framework/gui/QtText.h"
#include "document/UpdateHints.h"
#include "model/RollTranscript.h"

namespace {

// Texts are CR LF terminated; the widget wants bare line feeds.
QString ToWidgetText(const std::string& text)
{
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return ToQString(lf);
}

}  // namespace

CResultView::CResultView(CAmbrelDoc* document, QWidget* parent) : QPlainTextEdit(parent), m_document(document)
{
    setObjectName("transcript");
    setAccessibleName(tr("Transcript"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Columns of numbers line up, minus signs and all.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SelectableByKeyboard();
    // Files dropped here go to the main window, which opens them.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    m_document->AddView(this);
}

CResultView::~CResultView() { m_document->RemoveView(this); }

void CResultView::SelectableByKeyboard()
{
    // Read-only text keeps a caret, so the keyboard can select and copy.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CResultView::OnInitialUpdate()
{
    OnUpdate(nullptr, HINT_NONE, nullptr);
    setReadOnly(true);
    // setReadOnly leaves only the mouse able to select.
    SelectableByKeyboard();
}

void CResultView::OnUpdate(View* sender, int hint, const char* payload)
{
    if (sender == this || hint != HINT_TRANSCRIPT || !payload)
        return;
    m_pending += payload;
    // Only the last kLimit characters can ever be shown: drop whole lines
    // before them, and everything shown so far.
    if (m_pending.size() > static_cast<size_t>(2 * kLimit)) {
        const size_t cut = m_pending.size() - static_cast<size_t>(kLimit);
        const size_t lineEnd = m_pending.find('\n', cut);
        m_pending.erase(0, lineEnd == std::string::npos ? cut : lineEnd + 1);
        m_pendingReplacesAll = true;
    }
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, &CResultView::Flush);
    }
}

void CResultView::Flush()
{
    m_flushQueued = false;
    if (m_pending.empty())
        return;
    QString text = ToWidgetText(m_pending);
    m_pending.clear();
    const bool replacesAll = std::exchange(m_pendingReplacesAll, false);
    const int before = document()->characterCount() - 1;

    if (replacesAll || text.size() >= kLimit) {
        // The new text alone fills the transcript: keep its last whole lines.
        if (text.size() >= kLimit) {
            const qsizetype start = text.size() - kLimit;
            const qsizetype lineStart = text.indexOf('\n', start);
            text = text.mid(lineStart < 0 ? start : lineStart + 1);
        }
        setPlainText(text);
        EmboldenNewestHeading(0, text);
    } else {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
        EmboldenNewestHeading(before, text);
        // The document's character count includes one closing separator.
        const int total = document()->characterCount() - 1;
        const int excess = total - static_cast<int>(kLimit);
        if (excess > 0) {
            // Drop the oldest lines, whole, until the text fits.
            const QTextBlock block = document()->findBlock(excess - 1);
            QTextCursor oldest(document());
            oldest.setPosition(std::min(block.position() + block.length(), total), QTextCursor::KeepAnchor);
            oldest.removeSelectedText();
        }
    }
    DescribeNewestRoll();
    QTextCursor caret = textCursor();
    caret.movePosition(QTextCursor::End);
    setTextCursor(caret);
    ensureCursorVisible();
}

void CResultView::EmboldenNewestHeading(int insertedAt, const QString& inserted)
{
    // The newest roll's heading stands out until the next roll comes.
    // Found by the words before the set's name, in the user's language.
    const QString words = ToQString(Translatable::Translated("RollEngine", kRollHeading)).section("%1", 0, 0);
    const qsizetype heading = words.isEmpty() ? -1 : inserted.lastIndexOf(words);
    if (heading < 0 || (heading > 0 && inserted[heading - 1] != '\n'))
        return;
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    if (!m_boldHeading.isNull()) {
        m_boldHeading.select(QTextCursor::BlockUnderCursor);
        m_boldHeading.mergeCharFormat(plain);
    }
    m_boldHeading = QTextCursor(document());
    m_boldHeading.setPosition(insertedAt + static_cast<int>(heading));
    QTextCursor line = m_boldHeading;
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    line.mergeCharFormat(bold);
}

void CResultView::DescribeNewestRoll()
{
    if (m_boldHeading.isNull()) {
        setAccessibleDescription({});
        return;
    }
    const QTextBlock heading = m_boldHeading.block();
    QTextBlock last = document()->lastBlock();
    while (last.isValid() && last != heading && last.text().trimmed().isEmpty())
        last = last.previous();
    QString said = heading.text().trimmed();
    if (last.isValid() && last != heading)
        said += '\n' + last.text().trimmed();
    setAccessibleDescription(said);
}

QString CResultView::Text()
{
    Flush();
    return toPlainText();
}

void CResultView::Print(QPrinter* printer)
{
    Flush();
    print(printer);
}
