#include "character_keeper.h"

#include "generator/character_status.h"
#include "generator/character_text.h"
#include "qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace duskarn::app {
namespace {

// How long a window waits for another that is writing the same folder.
constexpr int kLockWaitMs = 2000;

QString identityOf(const Generator& generator) { return qText(generator.identity().digits()); }

} // namespace

CharacterKeeper::CharacterKeeper(CharacterFiles files, std::function<const Generator&()> shown,
                                 QObject* parent)
    : QObject(parent), files_(std::move(files)), shown_(std::move(shown)) {
    // A zero timer fires once the events waiting now are handled: a run of clicks is kept once.
    idle_.setSingleShot(true);
    idle_.setInterval(0);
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
    known_.erase(known);
}

void CharacterKeeper::changed(bool undo) {
    dirty_ = true;
    const QString now = identityOf(shown_());
    if (now != showing_) {
        left(showing_, undo);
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
    for (auto known = known_.begin(); known != known_.end();)
        known = known->id == id ? known_.erase(known) : std::next(known);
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
    if (!dirty_) return;
    const Generator& generator = shown_();
    const QString identity = identityOf(generator);
    const QByteArray text = QByteArray::fromStdString(characterText(generator));
    if (identity.isEmpty() || choosesNothing(view(text))) {
        dirty_ = false;
        emit keptIn({});
        return;
    }
    QDir().mkpath(files_.folder());
    QLockFile lock(files_.folder() + QStringLiteral("/.lock"));
    lock.tryLock(kLockWaitMs);
    Known& known = learn(identity);
    // A file deleted outside the program: the character is kept anew.
    if (!known.id.isEmpty() && !QFileInfo::exists(files_.path(known.id))) known = Known{{}, {}, true};
    const QByteArray onDisk = known.id.isEmpty() ? QByteArray() : files_.read(known.id);
    if (!known.id.isEmpty() && onDisk == text) {
        known.base = text;
        known.replacing = false;
        dirty_ = false;
        fail({});
        emit keptIn(files_.path(known.id));
        return;
    }
    if (!onDisk.isEmpty() && (onDisk != known.base || known.replacing)) {
        // A version this window did not write: it goes to the bin, not under this one.
        if (!known.replacing)
            emit told(QStringLiteral("Ezt a karaktert egy másik ablak is módosította: az ottani "
                                     "változata a Törölt karakterek közé került, onnan "
                                     "visszaállítható."));
        if (!files_.remove(known.id).isEmpty()) known.id.clear();
    }
    const CharacterStatus status = characterStatus(generator);
    const QString id =
        files_.freeName(fileLabel(qText(status.name), qText(status.race)), known.id);
    if (const QString error = files_.write(id, text); !error.isEmpty()) return fail(error);
    // Renamed with its character: the file under the old name goes once the new one is there.
    if (!known.id.isEmpty() && known.id != id) files_.discard(known.id);
    known.id = id;
    known.base = text;
    known.replacing = false;
    dirty_ = false;
    fail({});
    emit keptIn(files_.path(id));
}

} // namespace duskarn::app
