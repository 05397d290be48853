#include "dialogs/PropertyPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/NumberBox.h"
#include "document/AddRollValues.h"
#include "document/RollSetPages.h"
#include "model/SideKind.h"

RollPropertyPage::RollPropertyPage(const QString& label, Exchange exchange)
    : m_label(label), m_exchange(std::move(exchange))
{
}

void RollPropertyPage::Fill()
{
    DataExchange write(m_fields, false);
    m_exchange(write);
}

std::optional<DataExchangeFailure> RollPropertyPage::Read()
{
    DataExchange read(m_fields, true);
    m_exchange(read);
    return read.Failure();
}

namespace {

// On the pages the arrows sit at the left edge of their box.
NumberBox* PageNumberBox(RollPropertyPage* page, int id)
{
    auto* box = new NumberBox(NumberBox::ArrowSide::Left);
    box->setObjectName(QString("box%1").arg(id));
    box->Edit()->setObjectName(QString("edit%1").arg(id));
    box->Edit()->setFixedWidth(page->fontMetrics().horizontalAdvance("0000000000") + 8);
    page->Fields().AddText(id, box->Edit());
    return box;
}

QCheckBox* PageCheckBox(RollPropertyPage* page, int id, const QString& text)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(QString("check%1").arg(id));
    page->Fields().AddCheck(id, check);
    return check;
}

RollPropertyPage* NamePage(RollNamePageValues& values)
{
    auto* page = new RollPropertyPage(QObject::tr("Name"), [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* label = new QLabel(QObject::tr("Roll Name:"));
    auto* name = new QLineEdit;
    name->setObjectName("edit1033");
    name->setMinimumWidth(260);
    label->setBuddy(name);
    page->Fields().AddText(IDC_PAGE_NAME, name);
    auto* layout = new QGridLayout(page);
    layout->addWidget(label, 0, 0);
    layout->addWidget(name, 1, 0);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

RollPropertyPage* SidesPage(RollSidesPageValues& values)
{
    auto* page = new RollPropertyPage(QObject::tr("Sides"), [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* group = new QButtonGroup(page);
    auto* layout = new QGridLayout(page);
    for (int kind = 0; kind < kSideKindCount; ++kind) {
        auto* button = new QRadioButton(QObject::tr(kSideKindLabels[kind]));
        button->setObjectName(QString("side%1").arg(kind));
        group->addButton(button, kind);
        if (kind < SIDE_OTHER)
            layout->addWidget(button, kind % 3, kind / 3);
        else
            layout->addWidget(button, 3, 0);
    }
    page->Fields().AddRadioGroup(IDC_SIDE_D2, group);
    layout->addWidget(PageNumberBox(page, IDC_OTHER_SIDES), 3, 1, 1, 2, Qt::AlignLeft);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(3, 1);
    return page;
}

RollPropertyPage* MultiplePage(MultiplePageValues& values)
{
    auto* page = new RollPropertyPage(QObject::tr("Multiple Rolls"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* label = new QLabel(QObject::tr("Number of times to roll:"));
    NumberBox* count = PageNumberBox(page, IDC_ROLL_COUNT);
    label->setBuddy(count->Edit());
    auto* group = new QButtonGroup(page);
    const QString texts[] = {QObject::tr("Add Rolls"), QObject::tr("Multiply Rolls"), QObject::tr("Keep highest ")};
    auto* layout = new QGridLayout(page);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(count, 1, 0, 1, 2, Qt::AlignLeft);
    for (int mode = 0; mode < 3; ++mode) {
        auto* button = new QRadioButton(texts[mode]);
        button->setObjectName(QString("mode%1").arg(mode));
        group->addButton(button, mode);
        layout->addWidget(button, 2 + mode, 0);
    }
    page->Fields().AddRadioGroup(IDC_ADD_ROLLS, group);
    layout->addWidget(PageNumberBox(page, IDC_KEEP_COUNT), 4, 1, Qt::AlignLeft);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

RollPropertyPage* ConstantPage(RollConstantPageValues& values)
{
    auto* page = new RollPropertyPage(QObject::tr("Constant"), [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* layout = new QGridLayout(page);
    layout->addWidget(PageCheckBox(page, IDC_ADD_CONSTANT, QObject::tr("Add")), 0, 0);
    layout->addWidget(PageNumberBox(page, IDC_CONSTANT), 0, 1, Qt::AlignLeft);
    layout->addWidget(PageCheckBox(page, IDC_CONSTANT_EACH_DIE, QObject::tr("To each die rolled")), 1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

RollPropertyPage* OpenEndedPage(OpenEndedPageValues& values)
{
    auto* page = new RollPropertyPage(QObject::tr("Open Ended"), [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* layout = new QGridLayout(page);
    layout->addWidget(PageCheckBox(page, IDC_OPEN_HIGH, QObject::tr("When greater than or equal to")), 0, 0, 1, 2);
    layout->addWidget(PageNumberBox(page, IDC_HIGH_THRESHOLD), 1, 1, Qt::AlignLeft);
    layout->addWidget(PageCheckBox(page, IDC_OPEN_LOW, QObject::tr("When less than or equal to")), 2, 0, 1, 2);
    layout->addWidget(PageNumberBox(page, IDC_LOW_THRESHOLD), 3, 1, Qt::AlignLeft);
    layout->addWidget(PageCheckBox(page, IDC_DOUBLES, QObject::tr("On double values (d100 only)")), 4, 0, 1, 2);
    layout->setColumnMinimumWidth(0, 12);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

}  // namespace

std::vector<RollPropertyPage*> MakeRollPropertyPages(RollSetPages& pages)
{
    return {NamePage(pages.name), SidesPage(pages.sides), MultiplePage(pages.multiple),
            ConstantPage(pages.constant), OpenEndedPage(pages.openEnded)};
}
