#pragma once

#include <QObject>
#include <functional>

// Calls `then` once, on the first turn of the event loop after a top-level
// window of the application has first been shown on the screen (exposed,
// so its first frame is painted): work that can wait for the window, and
// the point at which Ambrel's start is timed.
class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void()> then, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_then;
};
