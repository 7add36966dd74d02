#include "main.h"

#include "combat.h"
#include "interfaces.h"

void select_menu(std::int32_t choice, Player& hero, std::vector<Ennemy>& roster, bool& running) {
    if (choice == 1) {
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
        const std::int32_t choice = read_number();
        select_menu(choice, hero, roster, running);
    }
    return 0;
}
