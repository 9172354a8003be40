#pragma once
// The message boxes the rules ask for: modal, with only an OK button.

#include "generator/generator.h"

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace duskarn::app {

// How wide a window must be for a title bar to show its whole caption beside the usual buttons.
int titleBarWidth(const QString& caption);

// Builds the box: the caption and text given, an OK button, and the error icon for the error
// box (the About and Save boxes carry no icon); at least as wide as its caption's title bar.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& caption,
                                            const QString& text, MessageKind kind);

// Shows a built box and returns when the player has closed it. The window runs boxes modally;
// tests put in their own runner to look at the box without a modal wait.
using MessageRunner = std::function<void(QMessageBox&)>;
void runModal(QMessageBox& box);

} // namespace duskarn::app
