#include "views/mainwindow/RollBox.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QSettings>

#include "document/TypedNotation.h"
#include "framework/gui/QtText.h"
#include "views/SettingsFile.h"

namespace {
constexpr char kGroup[] = "Roll Box";
constexpr char kKey[] = "History";
}  // namespace

RollBox::RollBox(QString iniPath, QWidget* parent)
    : QWidget(parent), m_iniPath(iniPath.isEmpty() ? SettingsFile::Path() : std::move(iniPath))
{
    setObjectName("rollBox");
    auto* label = new QLabel(tr("Roll:"));
    m_box = new QComboBox;
    m_box->setObjectName("rollNotation");
    m_box->setEditable(true);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    m_box->setMinimumContentsLength(14);
    m_box->setMaximumWidth(fontMetrics().horizontalAdvance(QString(32, '0')));
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->lineEdit()->setPlaceholderText(tr("3d6+2"));
    m_box->lineEdit()->setToolTip(tr("Dice to roll, such as 3d6+2, 4d6k3, d%, 4dF or d10!"));
    m_box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    label->setBuddy(m_box);
    // Its name without the colon, and what it takes; its line edit is what
    // the keyboard reaches.
    m_box->setAccessibleName(tr("Roll"));
    m_box->setAccessibleDescription(m_box->lineEdit()->toolTip());
    m_box->lineEdit()->setAccessibleName(m_box->accessibleName());
    m_add = new QPushButton(tr("Add as Set"));
    m_add->setObjectName("addAsSet");
    m_add->setToolTip(tr("Add a roll set made from this notation (Alt+Enter)"));
    m_add->setFocusPolicy(Qt::TabFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label);
    layout->addWidget(m_box, 1);
    layout->addWidget(m_add);
    layout->addStretch(0);

    QSettings settings(m_iniPath, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    QStringList history = settings.value(kKey).toStringList();
    if (history.size() > kHistorySize)
        history = history.mid(0, kHistorySize);
    m_box->addItems(history);
    m_box->setCurrentIndex(-1);
    m_box->setCurrentText({});

    // Keys reach the combo box or its line edit, depending on where the
    // focus went; either way Enter is the box's own.
    m_box->installEventFilter(this);
    m_box->lineEdit()->installEventFilter(this);
    // While the history's completion shows, Enter goes to its list first:
    // it rolls what the box holds all the same.
    m_box->completer()->popup()->installEventFilter(this);
    connect(m_box->lineEdit(), &QLineEdit::textChanged, this, [this] { emit typed(Read()); });
    connect(m_add, &QPushButton::clicked, this, &RollBox::RequestAdd);
}

QLineEdit* RollBox::Edit() const { return m_box->lineEdit(); }

void RollBox::Put(const QString& notation)
{
    m_box->lineEdit()->setText(notation);
    m_box->lineEdit()->setFocus(Qt::OtherFocusReason);
}

QStringList RollBox::History() const
{
    QStringList items;
    for (int i = 0; i < m_box->count(); ++i)
        items << m_box->itemText(i);
    return items;
}

bool RollBox::eventFilter(QObject* watched, QEvent* event)
{
    const bool popup = m_box->completer() && watched == m_box->completer()->popup();
    if ((watched == m_box || watched == m_box->lineEdit() || popup) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (popup)
                m_box->completer()->popup()->hide();
            if (key->modifiers() & Qt::AltModifier)
                RequestAdd();
            else
                RequestRoll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<AddRollValues> RollBox::Read()
{
    const QString text = m_box->currentText();
    if (text.trimmed().isEmpty()) {
        ShowProblem({});
        return std::nullopt;
    }
    auto read = TypedNotation::Read(FromQString(text));
    if (auto* refusal = std::get_if<TypedNotation::Refusal>(&read)) {
        ShowProblem(ToQString(refusal->message));
        return std::nullopt;
    }
    ShowProblem({});
    return std::get<AddRollValues>(read);
}

void RollBox::ShowProblem(const QString& message)
{
    // The red frame says "not yet", the status bar why.
    m_box->setStyleSheet(message.isEmpty() ? QString() : QString("QComboBox { border: 2px solid #cc0000; }"));
    m_box->setProperty("problem", message);
    emit problemChanged(message);
}

void RollBox::Remember(const QString& text)
{
    QStringList history = History();
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > kHistorySize)
        history.removeLast();
    m_box->blockSignals(true);
    m_box->clear();
    m_box->addItems(history);
    m_box->setCurrentIndex(0);
    m_box->blockSignals(false);
    QSettings settings(m_iniPath, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(kKey, history);
}

void RollBox::RequestRoll()
{
    const QString text = m_box->currentText().trimmed();
    if (auto values = Read()) {
        Remember(text);
        emit rollRequested(*values);
        // What is typed next replaces what was rolled.
        m_box->lineEdit()->selectAll();
    }
}

void RollBox::RequestAdd()
{
    if (auto values = Read())
        emit addRequested(*values);
}
