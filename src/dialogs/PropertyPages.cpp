#include "dialogs/PropertyPages.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/NotationBox.h"
#include "dialogs/RollControls.h"
#include "document/AddRollValues.h"
#include "document/RollSetPages.h"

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
RollControls PageControls(RollPropertyPage* page)
{
    return RollControls(page->Fields(), page, NumberBox::ArrowSide::Left);
}

RollPropertyPage* NamePage(RollNamePageValues& values)
{
    auto* page = new RollPropertyPage(QCoreApplication::translate("RollPropertyPage", "Name"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* label = new QLabel(QCoreApplication::translate("RollPropertyPage", "Roll Name:"));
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
    auto* page = new RollPropertyPage(QCoreApplication::translate("RollPropertyPage", "Sides"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* layout = new QGridLayout(page);
    PageControls(page).SideButtons(layout);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(3, 1);
    return page;
}

RollPropertyPage* MultiplePage(MultiplePageValues& values)
{
    auto* page = new RollPropertyPage(QCoreApplication::translate("RollPropertyPage", "Multiple Rolls"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* layout = new QGridLayout(page);
    PageControls(page).MultipleRolls(layout);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

RollPropertyPage* ConstantPage(RollConstantPageValues& values)
{
    auto* page = new RollPropertyPage(QCoreApplication::translate("RollPropertyPage", "Constant"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* layout = new QGridLayout(page);
    PageControls(page).ConstantValue(layout);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

RollPropertyPage* OpenEndedPage(OpenEndedPageValues& values)
{
    auto* page = new RollPropertyPage(QCoreApplication::translate("RollPropertyPage", "Open Ended"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* layout = new QGridLayout(page);
    PageControls(page).OpenEndedRolls(layout);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

RollPropertyPage* PoolPage(PoolPageValues& values)
{
    auto* page = new RollPropertyPage(QCoreApplication::translate("RollPropertyPage", "Count Successes"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* layout = new QGridLayout(page);
    PageControls(page).PoolChoices(layout);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

RollPropertyPage* NotationPage(NotationPageValues& values)
{
    auto* page = new RollPropertyPage(QCoreApplication::translate("RollPropertyPage", "Notation"),
                                      [&values](DataExchange& dx) { values.DoDataExchange(dx); });
    auto* about = new QLabel(
        QCoreApplication::translate("RollPropertyPage",
                                    "Type a set the other pages cannot say: several terms, keep lowest, drops, "
                                    "rerolls, minimums. Text here decides the set."));
    about->setWordWrap(true);
    auto* box = new NotationBox;
    box->Edit()->setObjectName("edit1041");
    page->Fields().AddText(IDC_PAGE_NOTATION, box->Edit());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(about);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

}  // namespace

std::vector<RollPropertyPage*> MakeRollPropertyPages(RollSetPages& pages)
{
    return {NamePage(pages.name),         SidesPage(pages.sides),         MultiplePage(pages.multiple),
            ConstantPage(pages.constant), OpenEndedPage(pages.openEnded), PoolPage(pages.pool),
            NotationPage(pages.notation)};
}

NotationBox* NotationBoxOf(RollPropertyPage* page) { return page->findChild<NotationBox*>(); }
