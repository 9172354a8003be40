#include "character_keeper.h"

#include "generator/character_status.h"
#include "generator/character_text.h"
#include "generator/limits.h"
#include "qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace duskarn::app {
namespace {

// How long after a change it is kept: past the repaint of a click (a millisecond or two), well
// within the time a player takes to close a window.
constexpr int kKeepAfterMs = 25;

// How long a window waits for another that is writing the same folder: a write takes a few
// milliseconds, and the wait must never freeze the window.
constexpr int kLockWaitMs = 300;

QString identityOf(const Generator& generator) { return qText(generator.identity().digits()); }

} // namespace

CharacterKeeper::CharacterKeeper(CharacterFiles files, std::function<const Generator&()> shown,
                                 QObject* parent)
    : QObject(parent), files_(std::move(files)), shown_(std::move(shown)) {
    // Kept a moment after the change, once the window has shown it: the disk never delays what
    // a click shows, and a quick run of clicks is kept once.
    idle_.setSingleShot(true);
    idle_.setInterval(kKeepAfterMs);
    connect(&idle_, &QTimer::timeout, this, &CharacterKeeper::keepNow);
    showing_ = identityOf(shown_());
}

QString CharacterKeeper::currentId() const {
    const auto known = known_.constFind(identityOf(shown_()));
    return known == known_.constEnd() ? QString() : known->id;
}

CharacterKeeper::Known& CharacterKeeper::learn(const QString& identity) {
    auto known = known_.find(identity);
    if (known != known_.end()) return *known;
    Known fresh;
    fresh.id = files_.fileOf(identity);
    fresh.base = fresh.id.isEmpty() ? QByteArray() : files_.read(fresh.id);
    fresh.created = fresh.id.isEmpty();
    return *known_.insert(identity, fresh);
}

void CharacterKeeper::left(const QString& identity, bool undo) {
    const auto known = known_.find(identity);
    if (known == known_.end()) return;
    if (!undo || !known->created) {
        // Left for another character: its file is the player's now, whatever undo does later.
        known->created = false;
        return;
    }
    // The step that made this character was taken back: its file goes too, unless another
    // window wrote it since.
    if (!known->id.isEmpty() && files_.read(known->id) == known->base) files_.discard(known->id);
    waiting_.remove(identity);
    known_.erase(known);
}

void CharacterKeeper::changed(bool undo) {
    dirty_ = true;
    const QString now = identityOf(shown_());
    if (now != showing_) {
        // Back at the starting sheet (a name typed away again) is a take-back too.
        left(showing_, undo || now.isEmpty());
        showing_ = now;
    }
    idle_.start();
}

CharacterKeeper::Opening CharacterKeeper::opened() {
    const Generator& generator = shown_();
    const QString identity = identityOf(generator);
    if (identity.isEmpty()) return {};
    // What another window kept since counts: the kept file is read afresh.
    known_.remove(identity);
    Known& known = learn(identity);
    if (known.id.isEmpty()) return {};
    const std::string text = characterText(generator);
    if (view(known.base) == text) return {Opening::Found::Same, {}};
    known.replacing = true;
    known.created = false;
    return {Opening::Found::Replaced, QFileInfo(files_.path(known.id)).lastModified()};
}

void CharacterKeeper::forget(const QString& id) {
    for (auto known = known_.begin(); known != known_.end();) {
        if (known->id != id) {
            ++known;
            continue;
        }
        // Deleted by the player: nothing of it waits to be written back.
        waiting_.remove(known.key());
        known = known_.erase(known);
    }
}

void CharacterKeeper::fail(const QString& reason) {
    if (failing_ && reason.isEmpty()) {
        failing_ = false;
        emit keepingChanged({});
    } else if (!reason.isEmpty()) {
        failing_ = true;
        emit keepingChanged(reason);
    }
}

void CharacterKeeper::keepNow() {
    idle_.stop();
    if (!dirty_ && waiting_.isEmpty()) return;
    if (dirty_) {
        const Generator& generator = shown_();
        const QString identity = identityOf(generator);
        const QByteArray text = QByteArray::fromStdString(characterText(generator));
        dirty_ = false;
        if (identity.isEmpty() || choosesNothing(view(text))) {
            if (waiting_.isEmpty()) fail({});
            emit keptIn({});
        } else if (text.size() > qsizetype(limits::kTextBytes)) {
            // What the program writes, it opens again: the kept file keeps the last text that
            // does. Told while this character is shown; no later try could do better.
            return fail(QStringLiteral("A karakter szövege hosszabb, mint amit a program megnyit "
                                       "(%1 KB), ezért a legutóbbi megnyitható változata maradt "
                                       "meg.")
                            .arg(limits::kTextBytes / 1024));
        } else {
            const CharacterStatus status = characterStatus(generator);
            waiting_.insert(identity, {text, qText(fileLabel(status))});
        }
    }
    if (waiting_.isEmpty()) return;
    makeFolder(files_.folder());
    // Two windows never write the folder at once; a lock that cannot be had is told, and
    // nothing is written without it.
    QLockFile lock(files_.folder() + QStringLiteral("/.lock"));
    if (!lock.tryLock(kLockWaitMs))
        return fail(lock.error() == QLockFile::LockFailedError
                        ? QStringLiteral("A karakterek mappáját egy másik ablak tartja lezárva.")
                        : QStringLiteral("A karakterek mappájának zárfájlja nem használható: %1.")
                              .arg(shownPath(files_.folder() +
                                                            QStringLiteral("/.lock"))));
    // Every character whose keeping failed waits here, and is tried again, until it is kept:
    // the warning stays while any waits.
    QString failure;
    const QString shown = identityOf(shown_());
    bool shownKept = false;
    for (auto waiting = waiting_.begin(); waiting != waiting_.end();) {
        const QString error = keep(waiting.key(), waiting->text, waiting->label);
        if (error.isEmpty()) {
            shownKept = shownKept || waiting.key() == shown;
            waiting = waiting_.erase(waiting);
        } else {
            failure = error;
            ++waiting;
        }
    }
    // The warning first, so that the bar's mark follows it.
    fail(failure);
    if (shownKept) emit keptIn(files_.path(known_[shown].id));
}

QString CharacterKeeper::keep(const QString& identity, const QByteArray& text,
                              const QString& label) {
    Known* known = &learn(identity);
    QByteArray onDisk = known->id.isEmpty() ? QByteArray() : files_.read(known->id);
    // The file this window knew may have been renamed, deleted, or taken by another character
    // since (in another window): the character's file is looked for again.
    if (!known->id.isEmpty() &&
        (onDisk.isEmpty() || qText(identityOfText(view(onDisk)).digits()) != identity)) {
        const Known before = *known;
        known_.remove(identity);
        known = &learn(identity);
        // What this window wrote last is still what it wrote: a file found elsewhere that holds
        // something else holds another window's version.
        known->created = known->created && before.created;
        known->base = before.base;
        onDisk = known->id.isEmpty() ? QByteArray() : files_.read(known->id);
    }
    if (!known->id.isEmpty() && onDisk == text) {
        known->base = text;
        known->replacing = false;
        return {};
    }
    if (!onDisk.isEmpty() && (onDisk != known->base || known->replacing)) {
        // A version this window did not write: it goes to the bin, not under this one; where
        // it cannot, nothing is written over it.
        if (files_.remove(known->id).isEmpty())
            return QStringLiteral("A karakter korábbi változata nem tehető a Törölt karakterek "
                                  "közé: %1.")
                .arg(shownPath(files_.path(known->id)));
        if (!known->replacing)
            emit told(QStringLiteral("Ezt a karaktert egy másik ablak is módosította: az ottani "
                                     "változata a Törölt karakterek közé került, onnan "
                                     "visszaállítható."));
        known->id.clear();
    }
    const QString id = files_.freeName(label, known->id);
    if (QString error = files_.write(id, text); !error.isEmpty()) return error;
    // Renamed with its character: the file under the old name goes once the new one is there,
    // if it still holds what this window wrote.
    if (!known->id.isEmpty() && known->id != id && files_.read(known->id) == known->base)
        files_.discard(known->id);
    known->id = id;
    known->base = text;
    known->replacing = false;
    return {};
}

} // namespace duskarn::app
