// A long random mix of the player's actions, for counting the instructions an action costs:
//   valgrind --tool=callgrind --toggle-collect='*playMix*' action_mix [ACTIONS] [MIX]
// counts only the mix (not start-up); scripts/bench.sh divides by the number of actions. MIX:
//   player  buttons, boxes, race items and "Új karakter" as a player mixes them, with an undo or
//           redo now and then (the default)
//   walk    a walk that never takes a choice back, with a race change in one action of eleven:
//           the most each action costs where every one is new

#include "generator/generator.h"
#include "sheet/texts.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string_view>

namespace {

struct SilentView final : duskarn::GeneratorView {
    void showMessage(std::string_view, std::string_view, duskarn::MessageKind) override {}
    void closeWindow() override {}
};

// How often each kind comes: button, box, race, "Új karakter", undo, redo.
constexpr std::initializer_list<double> kPlayerMix = {30, 60, 8, 1, 3, 2};
constexpr std::initializer_list<double> kWalkMix = {30, 60, 9, 1, 0, 0};

[[gnu::noinline]] void playMix(duskarn::Generator& generator, long actions,
                               std::initializer_list<double> weights) {
    using duskarn::Action;
    std::mt19937 random(2026);
    std::discrete_distribution<int> kind(weights);
    std::uniform_int_distribution button(1, duskarn::kButtonCount);
    std::uniform_int_distribution box(1, duskarn::kCheckBoxCount);
    std::uniform_int_distribution race(0, duskarn::kRaceCount - 1);
    for (long i = 0; i < actions; ++i) {
        switch (kind(random)) {
        case 0:
            generator.play({Action::Kind::Button, button(random)});
            break;
        case 1:
            generator.play({Action::Kind::CheckBox, box(random)});
            break;
        case 2:
            generator.play({Action::Kind::Race, race(random)});
            break;
        case 3:
            generator.play({Action::Kind::Menu, 0});
            break;
        case 4:
            generator.undo();
            break;
        default:
            generator.redo();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const long actions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    const std::string_view mix = argc > 2 ? argv[2] : "player";
    if (actions <= 0 || (mix != "player" && mix != "walk")) {
        std::fputs("usage: action_mix [ACTIONS] [player|walk]\n", stderr);
        return 2;
    }
    SilentView view;
    duskarn::Generator generator(view);
    playMix(generator, actions, mix == "walk" ? kWalkMix : kPlayerMix);
    std::printf("%ld actions, sheet stamp %llu\n", actions,
                static_cast<unsigned long long>(generator.sheet().stamp()));
    return 0;
}
