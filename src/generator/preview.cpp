/*
 * Plays an action on a reused trial generator, whose message boxes come back through showMessage
 * into messages_.
 */
#include "preview.h"

namespace duskarn {

Preview::Preview() = default;

const Generator& Preview::after(const Generator& current, Action action) {
    messages_.clear();
    if (trial_)
        trial_->copyFrom(current);
    else
        trial_.emplace(static_cast<GeneratorView&>(*this), current);
    trial_->play(action);
    return *trial_;
}

void Preview::showMessage(std::string_view caption, std::string_view text, MessageKind kind) {
    // Copied into strings, as the viewed texts may not outlive the call.
    messages_.push_back({std::string(caption), std::string(text), kind});
}

} // namespace duskarn
