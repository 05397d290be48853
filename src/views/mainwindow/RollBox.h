#pragma once

#include <QWidget>
#include <optional>

#include "document/AddRollValues.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "Roll:" on the tool bar: a box for typed dice notation. Enter asks for a
// roll of it, Alt+Enter and "Add as Set" for the add dialog filled in from
// it. While the text cannot be read the box has a red frame and says why.
// The last 20 notations rolled are kept in Ambrel's settings file and
// offered in the drop-down list and as completion.
class RollBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHistorySize = 20;

    explicit RollBox(QString iniPath = {}, QWidget* parent = nullptr);

    QLineEdit* Edit() const;
    // Puts `notation` in the box, with the focus, ready for Enter.
    void Put(const QString& notation);
    QStringList History() const;

signals:
    void rollRequested(const AddRollValues& values);
    void addRequested(const AddRollValues& values);
    // The reason the text cannot be read; empty once it can.
    void problemChanged(const QString& message);
    // The text changed: what it reads as, or nothing where it does not read.
    void typed(const std::optional<AddRollValues>& values);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text's values; nothing, with the problem shown, when it cannot be read.
    std::optional<AddRollValues> Read();
    void ShowProblem(const QString& message);
    void Remember(const QString& text);
    void RequestRoll();
    void RequestAdd();

    QString m_iniPath;
    QComboBox* m_box;
    QPushButton* m_add;
};
