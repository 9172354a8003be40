/*
 * Drives one character generator for a web page and answers in JSON. An event passes through
 * beginEvent(), a driver or generator call, then endEvent(); what they leave in lastEvent_ serves
 * notice() and changes() until another event or a restore() replaces it. changes() moves its own
 * marks (shownStart_, shown_, messagesShown_) on each call, so its answers are increments to be
 * applied in order. restore() and summary() rebuild a text in reader_ first, apart from the
 * driver's sheet.
 */
#include "page_session.h"

#include "driver/json_writer.h"
#include "generator/action_line.h"
#include "generator/character_input.h"
#include "generator/character_link.h"
#include "generator/table_lines.h"
#include "paper.h"
#include "sheet/texts.h"

#include <algorithm>

namespace duskarn::web {

namespace {

// The player's choice a line names, if it names one.
std::optional<Action> choiceOf(std::string_view line) {
    // The first space parts the command from its argument, so a line without one, such as
    // "random", names no choice.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    Action action{};
    if (parseAction(line.substr(0, space), line.substr(space + 1), action) != ActionFault::None)
        return std::nullopt;
    return action;
}

} // namespace

std::string PageSession::play(std::string_view line) {
    const std::optional<Action> choice = choiceOf(line);
    const bool random = SheetDriver::commandOf(line) == "random";
    // Has to come before the line runs, while the old sheet can still be recorded. A line that
    // parses as a choice counts as one; only otherwise does the command matter.
    beginEvent(choice ? Event::Choice : random ? Event::Random : Event::Other, choice);
    // A dump asked for by a line goes nowhere: the page asks for it through dump().
    std::string ignored;
    std::string error = driver_.run(line, ignored);
    endEvent();
    return error;
}

void PageSession::beginEvent(Event event, std::optional<Action> choice) {
    const Sheet& sheet = driver_.generator().sheet();
    // The boxes ticked before the event cannot be read back once it has run, and endEvent() needs
    // the earlier stamp and start count to compare with.
    lastEvent_ = {event, choice, tickedBoxes(sheet), false, false};
    stampBefore_ = sheet.stamp();
    startBefore_ = driver_.starts();
}

void PageSession::endEvent() {
    // The start count is compared too, so that a restart counts as a change even if the new
    // sheet's stamp happens to equal the old one.
    lastEvent_.changed =
        driver_.starts() != startBefore_ || driver_.generator().sheet().stamp() != stampBefore_;
    lastEvent_.headingCut = driver_.generator().headingCut();
}

std::string PageSession::notice(bool previousKept) const {
    // The flag goes into a copy, so one call's previousKept does not carry into the next. Choices
    // and other events reach noticeAfter() even when they changed nothing.
    NoticeInput input = lastEvent_;
    input.previousKept = previousKept;
    if ((input.event == Event::Opened || input.event == Event::Random) && !input.changed) return {};
    return noticeAfter(driver_.generator().sheet(), input);
}

std::string PageSession::limits() {
    std::string out;
    JsonWriter json(out);
    json.beginObject()
        .key("textBytes")
        .number(static_cast<int>(limits::kTextBytes))
        .key("linkBytes")
        .number(static_cast<int>(limits::kLinkBytes))
        .key("inboxBytes")
        .number(static_cast<int>(limits::kInboxBytes))
        .key("headingCharacters")
        .number(static_cast<int>(limits::kHeadingCharacters))
        .endObject();
    return out;
}

std::string PageSession::table() const {
    // The dump's "play" object: its texts are escaped, so the member after it is the first of
    // its kind.
    std::string out = driver_.dump();
    // The 8 is the length of the searched key with its quotes, colon and space, so from stands on
    // the object's opening brace.
    const std::size_t from = out.find("\"play\": ") + 8;
    // The tail is cut first, while from still counts from the start of the dump. The cut takes the
    // object's closing brace with it, leaving the object open for the members appended below, and
    // relies on "messages" directly following "play".
    out.erase(out.find("}, \"messages\": ", from)).erase(0, from);
    const Sheet& sheet = driver_.generator().sheet();
    const HitPoints points = hitPoints(sheet);
    out += ", \"life\": ";
    appendJsonString(out, sheet.text(valueField(Secondary::HitPoints)));
    out += points.maximumTyped ? ", \"maxTyped\": true" : ", \"maxTyped\": false";
    // A missing number becomes null, so both keys are present either way: a maximum of 39 with 25
    // now gives "full": 39, "now": 25.
    for (const auto& [key, value] :
         {std::pair{", \"full\": ", points.maximum}, std::pair{", \"now\": ", points.now}})
        out.append(key).append(value ? std::to_string(*value) : "null");
    return out += '}';
}

std::string PageSession::playTable(std::string_view line) {
    beginEvent(Event::Other, std::nullopt);
    std::string refusal = driver_.generator().playTableLine(line);
    endEvent();
    return refusal;
}

std::string PageSession::setNotes(std::string_view notes) {
    // The notes are replaced in a copy. A refusal returns before beginEvent(), so the last event
    // stays as it was too.
    TableState table = driver_.generator().sheet().table();
    if (std::string refusal = replaceNotes(table, notes); !refusal.empty()) return refusal;
    beginEvent(Event::Other, std::nullopt);
    driver_.generator().setTable(std::move(table));
    endEvent();
    return {};
}

std::string PageSession::character() const { return characterText(driver_.generator()); }

std::string PageSession::open(std::string_view text) {
    beginEvent(Event::Opened, std::nullopt);
    std::string error = openCharacter(driver_.generator(), text);
    endEvent();
    return error;
}

std::string PageSession::link() const { return linkFragment(character()); }

std::string PageSession::openLink(std::string_view fragment) {
    beginEvent(Event::Opened, std::nullopt);
    std::string error = openCharacterLink(driver_.generator(), fragment);
    endEvent();
    return error;
}

std::string PageSession::restore(std::string_view text) {
    // Reading the whole text first is what lets a refusal leave the running character alone: the
    // driver is not touched until the reader has accepted it.
    if (std::string error = reader_.read(text); !error.empty()) return error;
    // A character brought back as it was kept is no event to tell of.
    lastEvent_ = {};
    // Every line was played on a fresh start by the reader: on this one it plays the same, and
    // the sheet it leaves is the kept character, under the identity the text carries, whatever
    // its first choice (or an "Új karakter" among them) made.
    std::string ignored;
    driver_.run("restart", ignored);
    while (!text.empty()) {
        // Without a further newline, the rest is the last line and text becomes empty. A newline
        // at the very end also leaves it empty, so no extra blank line is run.
        const std::size_t end = text.find('\n');
        driver_.run(text.substr(0, end), ignored);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    driver_.generator().takeIdentity(reader_.identity());
    // The name typed before the reload is one step; what the player types now is the next.
    driver_.generator().endTypingRun();
    return {};
}

std::string PageSession::identity() const {
    return std::string(driver_.generator().identity().digits());
}

std::string PageSession::fileName() const { return fileNameOf(character()); }

std::string PageSession::copy(std::string_view text) { return copyJson(text); }

std::string PageSession::changes(bool previousKept) {
    const Sheet& sheet = driver_.generator().sheet();
    // Marks kept from an earlier start say nothing about this one, so they go back to 0 and every
    // element is reported.
    const bool everything = shownStart_ != driver_.starts();
    if (everything) {
        shownStart_ = driver_.starts();
        shown_ = 0;
        messagesShown_ = 0;
    }

    std::string out;
    JsonWriter json(out);
    json.beginObject().key("edits").beginArray();
    for (int n = 1; n <= kEditCount; ++n) {
        // Typing the limit cut is no change, but the page's field still holds what was typed.
        const bool cut = n == kTraitHeading.n && lastEvent_.headingCut;
        // A stamp above shown_ means a change since the last answer: with shown_ at 7, a field
        // stamped 9 is listed and one stamped 7 is not.
        if (!everything && !cut && sheet.textStamp({n}) <= shown_) continue;
        json.beginArray().string(layout::controlId({layout::Kind::Value, n}));
        json.string(sheet.text({n})).endArray();
    }
    json.endArray().key("boxes").beginArray();
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        if (!everything && sheet.boxStamp({n}) <= shown_) continue;
        json.beginArray().string(layout::controlId({layout::Kind::Box, n}));
        json.boolean(sheet.checked({n})).boolean(sheet.visible({n})).boolean(sheet.enabled({n}));
        json.endArray();
    }
    json.endArray();
    if (everything || sheet.raceStamp() > shown_) json.key("race").number(sheet.raceIndex());
    json.key("messages").beginArray();
    const auto& messages = driver_.messages();
    // Continues where the last answer stopped: with 2 messages shown and 3 held, only index 2 goes
    // out.
    for (std::size_t i = messagesShown_; i < messages.size(); ++i)
        json.beginArray()
            .string(messages[i].caption)
            .string(messages[i].text)
            .boolean(messages[i].kind == MessageKind::Error)
            .endArray();
    json.endArray().key("closed").boolean(driver_.generator().closed());
    if (lastEvent_.headingCut) json.key("headingCut").boolean(true);
    if (everything) json.key("started").boolean(true);
    // What to tell the player with the change: the notice, the bar, the controls out of use.
    json.key("notice").string(driver_.generator().closed() ? std::string() : notice(previousKept));
    // The two writers emit a bare value, an object and an array, so each needs its key written
    // first; status() and unavailable() use the same writers for whole answers.
    json.key("status");
    writeStatus(json);
    json.key("unavailable");
    writeUnavailable(json);
    json.endObject();

    // The marks move only now, because the loops above compare with the old ones. A later call
    // does not repeat what this one reported.
    shown_ = sheet.stamp();
    messagesShown_ = messages.size();
    return out;
}

std::string PageSession::explain(std::string_view id, layout::ChangeDetail detail) {
    for (const layout::Placed& p : layout::readingOrder())
        if (layout::controlId(p.control) == id)
            return explainer_.explain(driver_.generator(), p.control.kind, p.control.n, detail);
    return {};
}

std::string PageSession::now(std::string_view id, layout::ChangeDetail detail) {
    // A control that has no action ends in the same empty answer as an unknown id.
    for (const layout::Placed& p : layout::readingOrder())
        if (layout::controlId(p.control) == id)
            if (const auto action = layout::actionOf(p.control.kind, p.control.n))
                return explainer_.whatItWouldChange(driver_.generator(), *action, detail);
    return {};
}

std::string PageSession::unavailable() {
    std::string out;
    JsonWriter json(out);
    writeUnavailable(json);
    return out;
}

void PageSession::writeUnavailable(JsonWriter& json) {
    const Generator& current = driver_.generator();
    const Sheet& sheet = current.sheet();
    json.beginArray();
    // Writes a pair only when the explainer gives a reason; an empty reason still lists the
    // control.
    const auto add = [&](layout::Control control, Action action) {
        if (const auto why = explainer_.whyUnavailable(current, action))
            json.beginArray().string(layout::controlId(control)).string(*why).endArray();
    };
    // A closed program yields an empty array rather than no value, which keeps the JSON whole
    // after the key changes() has written.
    if (!current.closed()) {
        for (int n = 1; n <= kButtonCount; ++n)
            add({layout::Kind::Button, n}, {Action::Kind::Button, n});
        for (int n = 1; n <= kCheckBoxCount; ++n)
            if (sheet.visible({n}) && sheet.enabled({n}))
                add({layout::Kind::Box, n}, {Action::Kind::CheckBox, n});
    }
    json.endArray();
}

std::string PageSession::status() const {
    std::string out;
    JsonWriter json(out);
    writeStatus(json);
    return out;
}

void PageSession::writeStatus(JsonWriter& json) const {
    const CharacterStatus status = characterStatus(driver_.generator());
    json.beginObject();
    json.key("undo").boolean(status.undo).key("redo").boolean(status.redo);
    // Each pair is the used count, then the total: one of three is [1, 3].
    json.key("tags").beginArray().number(status.tagsUsed).number(status.tagsOf).endArray();
    json.key("traits").beginArray().number(status.traitsUsed).number(status.traitsOf).endArray();
    json.key("name").string(status.name).key("race").string(status.race);
    json.key("title").string(status.title).key("windowTitle").string(status.windowTitle);
    json.key("counts").string(status.counts);
    json.key("closed").boolean(driver_.generator().closed());
    json.endObject();
}

std::string PageSession::summary(std::string_view text) {
    std::string out;
    JsonWriter json(out);
    json.beginObject();
    // This replaces whatever reader_ held, so results must be taken from it before the next
    // summary() or restore().
    if (std::string error = reader_.read(text); !error.empty()) {
        json.key("error").string(error);
    } else {
        const Sheet& sheet = reader_.character().sheet();
        json.key("identity").string(reader_.identity().digits());
        json.key("race").number(sheet.raceIndex());
        const std::string_view heading = sheet.text(kTraitHeading);
        // A heading field that still holds its own label counts as having no typed name, and the
        // key is left out.
        if (heading != fieldLabel(kTraitHeading)) json.key("heading").string(heading);
    }
    json.endObject();
    return out;
}

} // namespace duskarn::web
