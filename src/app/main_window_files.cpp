// A character as a text, a link or a file: copying, sharing and pasting it through the clipboard,
// opening a link or a file ("Megnyitás…", a drop, the program's argument), saving it to a file,
// and telling the player what cannot be opened or saved.

#include "generator/action_line.h"
#include "generator/character_input.h"
#include "generator/character_link.h"
#include "generator/character_text.h"
#include "main_window.h"
#include "main_window_play.h"
#include "qt_text.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>

namespace duskarn::app {
namespace {

constexpr std::string_view kOpenCaption = "Karakter megnyitása";

// Where the page is published, which the window's links point to; without it a link is the
// fragment alone, which the page opens after its own address.
constexpr std::string_view kPageAddress = DUSKARN_PAGE_ADDRESS;
constexpr auto kTextMime = "text/plain";
constexpr auto kUtf8TextMime = "text/plain;charset=utf-8";

// The one local file a drop carries, if that is what it carries.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// A link dropped from a browser: its text, when that is a link to a character.
QByteArray droppedLink(const QMimeData* data) {
    if (!data || !data->hasText() || !droppedFile(data).isEmpty()) return {};
    const QByteArray text = data->text().toUtf8();
    return isCharacterLink(std::string_view(text.constData(), std::size_t(text.size()))) ? text
                                                                                          : QByteArray();
}

} // namespace

QString MainWindow::characterLink() const {
    return qText(kPageAddress) + QLatin1Char('#') + qText(linkFragment(characterText(*generator_)));
}

void MainWindow::copyCharacter() {
    // The text opens as it stands, and its last line carries the link, which a comment may.
    const QString link = characterLink();
    QGuiApplication::clipboard()->setText(qText(characterText(*generator_)) +
                                          QStringLiteral("# Link: ") + link + QLatin1Char('\n'));
    notice_->tell(QStringLiteral("Kimásoltad a karaktert: a szövege és a linkje a vágólapon van. "
                                 "Ctrl+V vagy a „Megnyitás…” nyitja meg."));
}

void MainWindow::shareCharacter() {
    const QString link = characterLink();
    QGuiApplication::clipboard()->setText(link);
    notice_->tell(QStringLiteral("A karakter linkje a vágólapon van: %1").arg(link));
}

void MainWindow::pasteCharacter() {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    // The bytes as the clipboard holds them: a text that is not UTF-8 is told as such.
    QByteArray bytes;
    for (const char* mime : {kTextMime, kUtf8TextMime})
        if (held && bytes.isEmpty()) bytes = held->data(QLatin1String(mime));
    if (bytes.isEmpty() && !QGuiApplication::clipboard()->text().isEmpty()) {
        // Qt has decoded it already, bad bytes as U+FFFD: the text was not UTF-8.
        const QString text = QGuiApplication::clipboard()->text();
        if (text.contains(QChar::ReplacementCharacter)) {
            refuseCharacter(QStringLiteral("A vágólap szövege nem érvényes UTF-8, így nem "
                                           "karakterszöveg és nem link."));
            return;
        }
        bytes = text.toUtf8();
    }
    auto* field = qobject_cast<QLineEdit*>(focusWidget());
    const bool heading = field && !field->isReadOnly();
    if (heading && !isCharacterInput(view(bytes)) && bytes.size() <= qsizetype(limits::kTextBytes) &&
        validUtf8(view(bytes)) && !bytes.contains('\0'))
        return pasteIntoHeading(*field, QString::fromUtf8(bytes));
    if (bytes.isEmpty()) {
        refuseCharacter(QStringLiteral("A vágólapon nincs szöveg: előbb másolj ki egy "
                                       "karakterszöveget vagy egy karakter linkjét."));
        return;
    }
    openCharacterText(bytes);
}

void MainWindow::pasteIntoHeading(QLineEdit& field, const QString& text) {
    QString heading = field.text();
    const int start = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
    heading.replace(start, field.selectedText().size(), text);
    play([&] { generator_->typeTraitHeading(utf8(heading)); });
    field.setCursorPosition(start + int(text.size()));
}

bool MainWindow::openCharacterText(const QByteArray& text) {
    // Several characters at once (links in a message, texts one after another) open each, in
    // order, each kept; the one opened last stays on screen, and a refused one is named.
    const std::vector<std::string_view> inputs = characterInputs(view(text));
    bool opened = true;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::string error;
        play([&] { error = openCharacterInput(*generator_, inputs[i]); }, Event::Opened);
        if (error.empty()) continue;
        opened = false;
        refuseCharacter(inputs.size() == 1
                            ? qText(error)
                            : QStringLiteral("%1. karakter: %2").arg(i + 1).arg(qText(error)));
    }
    return opened;
}

bool MainWindow::openCharacterFile(const QString& path) {
    std::string contents;
    if (std::string error = readCharacterFile(utf8(path), contents); !error.empty()) {
        refuseCharacter(qText(error));
        return false;
    }
    return openCharacterText(QByteArray::fromStdString(contents));
}

bool MainWindow::openArgument(const QString& argument) {
    const QByteArray bytes = argument.toUtf8();
    if (isCharacterLink(view(bytes))) return openCharacterText(bytes);
    return openCharacterFile(argument);
}

void MainWindow::openLinkOrFile() {
    QInputDialog ask(this);
    ask.setWindowTitle(QStringLiteral("Megnyitás"));
    ask.setLabelText(QStringLiteral("Illeszd be a karakter linkjét, vagy válassz fájlt:"));
    ask.setOkButtonText(QStringLiteral("Megnyitás"));
    ask.setCancelButtonText(QStringLiteral("Fájl kiválasztása…"));
    if (ask.exec() == QDialog::Accepted) {
        if (!ask.textValue().trimmed().isEmpty())
            openCharacterText(ask.textValue().trimmed().toUtf8());
        return;
    }
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Karakter megnyitása"), QDir::homePath(),
        QStringLiteral("Karakterfájlok (*.duskarn.txt *.txt);;Minden fájl (*)"));
    if (!path.isEmpty()) openCharacterFile(path);
}

QString MainWindow::openedNotice(const CharacterKeeper::Opening& opening) const {
    using Found = CharacterKeeper::Opening::Found;
    if (opening.found == Found::Same)
        return QStringLiteral(" Ez a karakter ebben a változatában már megvolt a Karaktereim "
                              "között: nem került be újra.");
    if (opening.found == Found::Replaced)
        return QStringLiteral(" Ez a karakter már megvolt a Karaktereim között (utoljára "
                              "módosítva: %1): a megnyitott változat lépett a helyére, a korábbi "
                              "a Törölt karakterek közé került.")
            .arg(QLocale(QLocale::Hungarian, QLocale::Hungary)
                     .toString(opening.keptChanged, QStringLiteral("yyyy. MMM d. HH:mm")));
    return {};
}

void MainWindow::refuseCharacter(const QString& reason) {
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(this, qText(kOpenCaption), reason, MessageKind::Error);
    runMessage_(*box);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty() || !droppedLink(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    const QByteArray link = droppedLink(event->mimeData());
    if (path.isEmpty() && link.isEmpty()) return;
    event->acceptProposedAction();
    if (!path.isEmpty()) openCharacterFile(path);
    else openCharacterText(link);
}

bool MainWindow::saveToFile() {
    const CharacterStatus status = characterStatus(*generator_);
    const QString suggested = qText(characterFileName(status));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Mentés fájlba"), QDir::home().filePath(suggested),
        QStringLiteral("Karakterfájlok (*.duskarn.txt);;Minden fájl (*)"));
    return !path.isEmpty() && saveCharacterTo(path);
}

bool MainWindow::saveCharacterTo(const QString& path) {
    QSaveFile file(path);
    const QByteArray text = QByteArray::fromStdString(characterText(*generator_));
    // A failed flush (a full disk) is a failed save, never a file cut short that is told saved.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush() ||
        !file.commit()) {
        refuseCharacter(QStringLiteral("A karakter nem menthető ide: %1 (%2)")
                            .arg(shownPath(path), file.errorString()));
        return false;
    }
    notice_->tell(QStringLiteral("Elmentetted a karaktert: %1").arg(shownPath(path)));
    return true;
}

} // namespace duskarn::app
