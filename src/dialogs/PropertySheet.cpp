#include "dialogs/PropertySheet.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/NotationBox.h"
#include "dialogs/PropertyPages.h"
#include "document/RollSetPages.h"
#include "framework/gui/ModalHook.h"
#include "framework/gui/QtText.h"

CRollPropertySheet::CRollPropertySheet(RollSetPages& pages, QWidget* parent) : QDialog(parent), m_values(pages)
{
    setObjectName("propertySheet");
    setWindowTitle(tr("Dice Roll Set Properties"));
    m_tabs = new QTabWidget;
    m_tabs->setUsesScrollButtons(false);  // every tab in view
    m_tabs->setAccessibleName(tr("Property pages"));
    m_pages = MakeRollPropertyPages(pages);
    for (RollPropertyPage* page : m_pages) {
        m_tabs->addTab(page, page->Label());
        // A screen reader says which page the controls are on.
        page->setAccessibleName(page->Label());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // The first page is shown first, and fills its controls now.
    m_shownPage = 0;
    m_pages[0]->Fill();
    connect(m_tabs, &QTabWidget::currentChanged, this, &CRollPropertySheet::OnTabChanged);

    // While the Notation page holds text, it decides the set: the pages of
    // the classic choices only show the nearest classic set, greyed. A set
    // of terms or new options opens on it.
    const auto greyChoices = [this](bool used) {
        for (size_t i = 1; i + 1 < m_pages.size(); ++i)
            m_pages[i]->setEnabled(!used);
    };
    connect(NotationBoxOf(m_pages.back()), &NotationBox::usedChanged, this, greyChoices);
    const bool used = !pages.notation.m_strNotation.empty();
    greyChoices(used);
    if (used)
        m_tabs->setCurrentIndex(static_cast<int>(m_pages.size()) - 1);
}

void CRollPropertySheet::OnTabChanged(int index)
{
    if (index == m_shownPage || index < 0)
        return;
    // Leaving a page reads it; a refusal keeps it shown.
    RollPropertyPage* shown = m_pages[static_cast<size_t>(m_shownPage)];
    if (auto failure = shown->Read()) {
        {
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(m_shownPage);
        }
        shown->ShowFailure(*failure);
        return;
    }
    m_shownPage = index;
    m_pages[static_cast<size_t>(index)]->Fill();
}

void CRollPropertySheet::accept()
{
    RollPropertyPage* shown = m_pages[static_cast<size_t>(m_shownPage)];
    if (auto failure = shown->Read()) {
        shown->ShowFailure(*failure);
        return;
    }
    // The pages together: a pool of dice that cannot count.
    if (const auto refusal = m_values.Refusal()) {
        Modal::Message(this, tr("Ambrel"), ToQString(*refusal), QMessageBox::Warning);
        return;
    }
    QDialog::accept();
}

bool EditProperties(CAmbrelSet& set, QWidget* parent)
{
    RollSetPages pages;
    pages.LoadFrom(set);
    CRollPropertySheet sheet(pages, parent);
    if (Modal::Exec(&sheet) != QDialog::Accepted)
        return false;
    pages.StoreInto(set);
    return true;
}
