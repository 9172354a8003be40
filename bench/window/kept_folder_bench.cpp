// The kept folder at its largest: 2,000 typical characters, and 100 texts near the longest the
// program opens. Times what the window does with it: the whole list (read off the
// window's thread at the start, then again when "Karaktereim" opens, from what the first read
// remembered), and finding the file of one character by its identity, as a keep does.
//   kept_folder_bench [RUNS]

#include "character_files.h"
#include "generator/character_text.h"
#include "generator/limits.h"
#include "generator/random_character.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

using duskarn::app::CharacterFiles;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Run>
double millisecondsOf(Run&& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A typical character: a roll of "Véletlen karakter", named.
QByteArray typical(int n) {
    duskarn::RandomCharacter built;
    duskarn::buildRandomCharacter(built, static_cast<std::uint64_t>(n));
    duskarn::SilentView view;
    duskarn::Generator shown(view);
    shown.replaceCharacter(built.character, built.way, duskarn::Identity::fresh(), true);
    shown.typeTraitHeading("Játékos " + std::to_string(n));
    return QByteArray::fromStdString(duskarn::characterText(shown));
}

// A character near the largest text the program opens: a typical one with notes of the
// player's as comment lines. The reader passes a comment faster than it plays a choice, so this
// is the cost of reading such files, not of replaying the longest way a text can hold.
QByteArray large(int n) {
    QByteArray text = typical(n);
    const QByteArray note = "# jegyzet: a kaland eddig, napról napra, hosszan\n";
    while (text.size() + note.size() < qsizetype(duskarn::limits::kTextBytes)) text.append(note);
    return text;
}

void measure(const char* what, int count, QByteArray (*make)(int), int runs) {
    QTemporaryDir folder;
    const CharacterFiles files(folder.path());
    QString lastIdentity;
    for (int n = 0; n < count; ++n)
        if (const QString error = files.add(make(n)); !error.isEmpty()) {
            std::fprintf(stderr, "kept_folder_bench: %s\n", qPrintable(error));
            std::exit(1);
        }
    // The first reading rebuilds every character; the later ones find what it remembered.
    const double first = millisecondsOf([&] { lastIdentity = files.list().back().identity; });
    std::vector<double> listed, found;
    for (int run = 0; run < runs; ++run) {
        listed.push_back(millisecondsOf([&] { files.list(); }));
        found.push_back(millisecondsOf([&] { files.fileOf(lastIdentity); }));
    }
    std::printf("  %-30s first list %8.1f ms, again %8.1f ms, find one file %7.1f ms "
                "(medians of %d)\n",
                what, first, median(listed), median(found), runs);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("The kept folder, read as the window reads it:\n");
    measure("2,000 typical characters", 2000, typical, runs);
    measure("100 characters of ~512 KB", 100, large, runs);
    return 0;
}
