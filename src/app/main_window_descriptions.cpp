// What each control says it is and what a click on it would change now: its tooltip, its
// accessible description and its What's This, kept current as the focus moves and the sheet
// changes, and for every control at once while a screen reader listens.

#include "main_window.h"
#include "qt_text.h"
#include "tooltips.h"

#include <QAccessible>
#include <QApplication>

namespace duskarn::app {

void MainWindow::bindDescriptions() {
    widgets_->tooltips().setCurrentText(
        [this](const QWidget& widget) { return currentExplanation(widget); });
    widgets_->tooltips().setCompleteText([this](const QWidget& widget) {
        return currentExplanation(widget, layout::ChangeDetail::Complete);
    });
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Focus leaving the program changes no description. Otherwise, without a listening
            // screen reader only the focused control keeps what a click would change: the one
            // left would soon say what an earlier state's click did.
            if (!now) return;
            if (old && !QAccessible::isActive()) describeWithoutPreview(*old);
            describe(*now);
        });
}

QString MainWindow::currentExplanation(const QWidget& widget, layout::ChangeDetail detail) {
    const auto control = widgets_->actingControl(&widget);
    if (!control || !generator_) return {};
    return qText(explainer_.explain(*generator_, control->kind, control->n, detail));
}

void MainWindow::describe(QWidget& widget) {
    if (const QString text = currentExplanation(widget); !text.isEmpty()) {
        widget.setAccessibleDescription(text);
        widget.setToolTip(text);
        // What's This, which assistive technology reads as the control's help, is worked out
        // afresh when asked for; until then it says only what the control is.
        const auto control = widgets_->actingControl(&widget);
        widget.setWhatsThis(qText(layout::explanation(control->kind, control->n)));
    }
}

void MainWindow::describeWithoutPreview(QWidget& widget) {
    const auto control = widgets_->actingControl(&widget);
    if (!control) return;
    const QString fixed = qText(layout::explanation(control->kind, control->n));
    widget.setAccessibleDescription(fixed);
    widget.setToolTip(fixed);
    widget.setWhatsThis(fixed);
}

void MainWindow::describeEveryControl() {
    for (QWidget* widget : widgets_->actingWidgets()) describe(*widget);
    previewsOnEveryControl_ = true;
}

void MainWindow::refreshDescriptions() {
    // What a click would do changes with every event. Working it out for every control costs
    // about half a millisecond, paid only while a screen reader may read any of them; otherwise
    // the focused control's is worked out, and the others say only what they are until they
    // are read (a tooltip or focus brings theirs), rather than what a click did before.
    if (QAccessible::isActive()) return describeEveryControl();
    if (previewsOnEveryControl_) {
        for (QWidget* widget : widgets_->actingWidgets()) describeWithoutPreview(*widget);
        previewsOnEveryControl_ = false;
    }
    if (QWidget* focused = focusWidget()) describe(*focused);
}

} // namespace duskarn::app
