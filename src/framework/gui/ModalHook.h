#pragma once

#include <functional>

#include <QMessageBox>

class QDialog;
class QWidget;

// Every modal dialog and message box of Ambrel runs through here, so that a
// test can answer it the way a user would instead of waiting on it.
namespace Modal {

// Called with each modal dialog once its event loop runs. The hook must
// close the dialog (accept, reject, or click one of its buttons).
using Hook = std::function<void(QDialog*)>;
void SetHook(Hook hook);

// Runs `dialog` modally and returns its result.
int Exec(QDialog* dialog);

// A message box with the given buttons; returns the button pressed.
// `detail`, when given, is a second line under the text. `path`, the file
// the message is about (shown as UnbrokenPath), is offered whole behind
// Show Details where the text leaves out its middle.
QMessageBox::StandardButton Message(QWidget* parent, const QString& caption, const QString& text,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                    const QString& detail = {}, const QString& path = {});

}  // namespace Modal
