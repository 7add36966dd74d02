#include "main.h"

#include "combat.h"
#include "interfaces.h"

namespace {

// The main menu's choices: any number but SEARCH ends the game.
constexpr std::int32_t SEARCH = 1;
constexpr std::int32_t QUIT = 2;

} // namespace

void select_menu(std::int32_t choice, Player& hero, std::vector<Ennemy>& roster, bool& running) {
    if (choice == SEARCH) {
        // A copy: every encounter starts from enemies at full strength.
        init_combat(hero, roster);
    } else {
        running = false;
    }
}

int spellduel_main() {
    Player hero;
    init_default_mage(hero);
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    bool running = true;
    while (running) {
        display_menu();
        if (is_watched()) {
            tell_asked(MainMenuAsked{SEARCH, QUIT}, hero, {});
        }
        const std::int32_t choice = read_number();
        select_menu(choice, hero, roster, running);
    }
    return 0;
}
