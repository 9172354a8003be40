#pragma once
// What an action would do: the rules play it, with its whole cascade, on a copy of the sheet, so
// the answer is exact in every state and the sheet itself does not change.

#include "generator.h"

#include <vector>

namespace duskarn {

class Preview final : private GeneratorView {
public:
    Preview();
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // The generator as `current` would be after `action`. The answer stays valid until the next
    // call; `current` does not change.
    const Generator& after(const Generator& current, Action action);
    // The message boxes the action would show.
    const std::vector<ShownMessage>& messages() const { return messages_; }

private:
    void showMessage(std::string_view caption, std::string_view text, MessageKind kind) override;
    void closeWindow() override {}

    std::vector<ShownMessage> messages_;
    std::optional<Generator> trial_; // made on first use, reused after: no allocation once warm
};

} // namespace duskarn
