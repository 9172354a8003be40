#pragma once
// How the window plays one player event, for every file of the window that plays one: the
// sheet's controls, the menu and the bar, opening and pasting, and the kept characters.

#include "main_window.h"
#include "qt_text.h"

namespace duskarn::app {

template <class Run>
void MainWindow::play(Run&& run, Event kind, std::optional<Action> choice) {
    const Sheet& sheet = generator_->sheet();
    NoticeInput input{kind, choice, tickedBoxes(sheet)};
    const ChangeStamp before = sheet.stamp();
    const bool replaces =
        kind == Event::Opened || kind == Event::Random || (choice && isNewCharacter(*choice));
    // The character before a new or opened one is kept as it stands, and the notice says so.
    if (replaces) keeper_->keepNow();
    const bool undo = undoing_;
    input.previousKept = !keeper_->currentId().isEmpty();
    const Identity identityBefore = generator_->identity();
    run();
    input.changed = sheet.stamp() != before;
    // "Új karakter" over a sheet it leaves as it was is another character all the same.
    if (!input.changed && generator_->identity() != identityBefore) keeper_->changed(undo);
    input.headingCut = generator_->headingCut();
    widgets_->mirror(sheet);
    // Typing the heading's limit cut may change nothing, but the field still holds what was
    // typed: it shows the heading again, and the notice tells why.
    if (input.headingCut) widgets_->showText(sheet, kTraitHeading);
    refreshDescriptions();
    showStatus();
    if (!input.changed && input.headingCut) notice_->tell(qText(noticeAfter(sheet, input)));
    if (!input.changed) return;
    if (offered_) {
        offered_.reset();
        bar_->offerResume({});
    }
    keeper_->changed(undo);
    QString text = qText(noticeAfter(sheet, input));
    if (kind == Event::Opened) text += openedNotice(keeper_->opened());
    if (!text.isEmpty())
        notice_->tell(text, [this] { playUndo(); });
    else if (!keepWarning_.isEmpty())
        showKeepWarning();
    else
        notice_->dismiss();
}

} // namespace duskarn::app
