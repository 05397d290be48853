#pragma once

#include <QDialog>
#include <vector>

#include "document/RollSetPages.h"

class CAmbrelSet;
class QTabWidget;
class RollPropertyPage;

// "Dice Roll Set Properties": five pages on tabs, OK, Cancel and an Apply
// that is never enabled. A page fills its controls whenever it is shown and
// reads them when the user leaves it or presses OK on it; a refused value
// keeps that page shown. A page never shown keeps the values it was loaded with.
class CRollPropertySheet : public QDialog {
    Q_OBJECT
public:
    CRollPropertySheet(RollSetPages& pages, QWidget* parent = nullptr);

    void accept() override;

private:
    void OnTabChanged(int index);

    const RollSetPages& m_values;
    QTabWidget* m_tabs;
    std::vector<RollPropertyPage*> m_pages;
    int m_shownPage = -1;
};

// Edits `set` through the sheet; the set changes only after OK, all at once.
// Returns true when OK was pressed.
bool EditProperties(CAmbrelSet& set, QWidget* parent);
