#pragma once

#include <QLabel>
#include <functional>
#include <optional>

#include "model/AmbrelSet.h"
#include "views/windows/OddsWorker.h"

struct AddRollValues;

// Odds as you type, in the status bar: while the Roll box holds notation
// that reads, its mean and range ("3d6+2: mean 12.5, 5–20") and, where an
// Odds window has a target, its chance of it. The odds are computed away
// from the window's thread; text that changes again drops the work, and
// text that does not read shows nothing.
class TypedOddsLine : public QLabel {
    Q_OBJECT
public:
    explicit TypedOddsLine(QWidget* parent = nullptr);

    // The target to give the chance of, when there is one.
    void SetTargetSource(std::function<std::optional<int32_t>()> target) { m_target = std::move(target); }

    // Follows the Roll box: `values` read from its text, or nothing.
    void Follow(const std::optional<AddRollValues>& values);
    // Shows the line anew (a target changed).
    void Refresh();
    bool Busy() const { return m_worker.Started() && !m_odds; }

    // What the line says of `odds` of a set `called`, with the chance of
    // `target` where one is given.
    static QString Summary(const QString& called, const Odds& odds, std::optional<int32_t> target);

signals:
    void shown();

private:
    OddsWorker m_worker;
    QString m_called;
    std::optional<Odds> m_odds;
    std::function<std::optional<int32_t>()> m_target;
};
