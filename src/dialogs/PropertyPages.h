#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "dialogs/DialogFields.h"

class DataExchange;

// One page of the property sheet: its controls and the exchange list that
// ties them to its values.
class RollPropertyPage : public QWidget {
    Q_OBJECT
public:
    using Exchange = std::function<void(DataExchange&)>;

    RollPropertyPage(const QString& label, Exchange exchange);

    QString Label() const { return m_label; }
    DialogFields& Fields() { return m_fields; }
    QWidget* Control(int id) const { return m_fields.Control(id); }

    // Writes the values into the controls.
    void Fill();
    // Reads and checks the controls; the refusal, if any.
    std::optional<DataExchangeFailure> Read();
    void ShowFailure(const DataExchangeFailure& failure) { m_fields.ShowFailure(this, failure); }

private:
    QString m_label;
    Exchange m_exchange;
    DialogFields m_fields;
};

struct RollSetPages;

class NotationBox;

// The pages, in tab order, for `pages`: Name, Sides, Multiple Rolls,
// Constant, Open Ended, Count Successes and Notation.
std::vector<RollPropertyPage*> MakeRollPropertyPages(RollSetPages& pages);
// The notation box of the Notation page.
NotationBox* NotationBoxOf(RollPropertyPage* page);
