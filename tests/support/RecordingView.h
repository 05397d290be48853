/*
 * A view that appends each update to a list in order of arrival, from which a test can take the
 * hints or the payloads alone.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/Document.h"

// Remembers every update it receives.
struct RecordingView : View {
    struct Update {
        View* sender;
        int hint;
        std::string payload;
        bool hasPayload;
    };
    std::vector<Update> updates;

    void OnUpdate(View* sender, int hint, const char* payload) override
    {
        // A null payload is stored as an empty string; hasPayload tells it from one that was
        // really empty.
        updates.push_back({sender, hint, payload ? payload : "", payload != nullptr});
    }
    std::vector<int> Hints() const
    {
        std::vector<int> hints;
        for (const auto& u : updates)
            hints.push_back(u.hint);
        return hints;
    }
    std::vector<std::string> Payloads() const
    {
        std::vector<std::string> texts;
        for (const auto& u : updates)
            texts.push_back(u.payload);
        return texts;
    }
};
