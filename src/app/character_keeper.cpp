#include "character_keeper.h"

#include "generator/character_text.h"
#include "qt_text.h"

#include <QDir>
#include <QLockFile>

namespace duskarn::app {
namespace {

// How long a window waits for another that is writing the same folder.
constexpr int kLockWaitMs = 2000;

// The text of the starting sheet: the header and no choice.
QByteArray startingText() { return QByteArray::fromStdString(std::string(kCharacterHeader) + "\n"); }

} // namespace

CharacterKeeper::CharacterKeeper(CharacterFiles files, std::function<QByteArray()> currentText,
                                 QObject* parent)
    : QObject(parent), files_(std::move(files)), currentText_(std::move(currentText)) {
    // A zero timer fires once the events waiting now are handled: a run of clicks is kept once.
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &CharacterKeeper::keepNow);
}

CharacterKeeper::Worked* CharacterKeeper::worked(const QString& id) {
    for (Worked& w : worked_)
        if (w.id == id) return &w;
    return nullptr;
}

void CharacterKeeper::changed() {
    dirty_ = true;
    idle_.start();
}

void CharacterKeeper::startAnother() { another_ = true; }

void CharacterKeeper::continueWith(const KeptCharacter& kept) {
    current_ = kept.id;
    another_ = false;
    if (Worked* w = worked(kept.id)) w->written = kept.text;
    else worked_.append({kept.id, kept.text});
}

void CharacterKeeper::forget(const QString& id) {
    worked_.removeIf([&](const Worked& w) { return w.id == id; });
    if (current_ != id) return;
    current_.clear();
    dirty_ = false;
}

void CharacterKeeper::keepNow() {
    idle_.stop();
    if (!dirty_) return;
    const QByteArray text = currentText_();
    if (text == startingText()) return;
    // Back at a character this window kept (undo after "Új karakter" or an opened one): its
    // file holds it already.
    for (const Worked& w : worked_)
        if (w.written == text) {
            current_ = w.id;
            another_ = false;
            dirty_ = false;
            return;
        }

    QDir().mkpath(files_.folder());
    QLockFile lock(files_.folder() + QStringLiteral("/.lock"));
    lock.tryLock(kLockWaitMs);
    QString id = current_;
    if (id.isEmpty() || another_) {
        id = files_.newId();
    } else if (const Worked* w = worked(id); !w || files_.read(id) != w->written) {
        // Another window changed this character since: its version stays, and this one's goes
        // to a file of its own.
        id = files_.newId();
    }
    if (const QString error = files_.write(id, text); !error.isEmpty()) {
        if (!failing_) emit failed(error);
        failing_ = true;
        return;
    }
    failing_ = false;
    dirty_ = false;
    another_ = false;
    current_ = id;
    if (Worked* w = worked(id)) w->written = text;
    else worked_.append({id, text});
}

} // namespace duskarn::app
