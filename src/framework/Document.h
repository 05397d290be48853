#pragma once

#include <functional>
#include <vector>

class Document;

// Something that shows a document and follows its changes.
class View {
public:
    virtual ~View() = default;
    // `payload` is the zero-terminated text that goes with the hint, or null.
    virtual void OnUpdate(View* sender, int hint, const char* payload) = 0;
};

// The base of a document: its views, its update broadcast and its modified flag.
class Document {
public:
    virtual ~Document() = default;

    void AddView(View* view);
    void RemoveView(View* view);

    // Calls OnUpdate of every view but the sender, in the order they were added.
    void UpdateAllViews(View* sender, int hint = 0, const char* payload = nullptr);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    // Long work done for the views (a roll of millions of dice) asks now and
    // then whether to go on; the program may show progress and offer a way
    // to stop. Without an observer the work always goes on.
    void SetProgressObserver(std::function<bool()> keepGoing) { m_keepGoing = std::move(keepGoing); }
    bool KeepGoing() const { return !m_keepGoing || m_keepGoing(); }

    // Told whenever the modified flag changes (the window title shows it).
    void SetModifiedObserver(std::function<void(bool)> observer) { m_modifiedObserver = std::move(observer); }

private:
    std::vector<View*> m_views;
    bool m_modified = false;
    std::function<void(bool)> m_modifiedObserver;
    std::function<bool()> m_keepGoing;
};
