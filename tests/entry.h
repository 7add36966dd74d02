// The game's entry, built a second time under this name (spellduel_entry), so that tests
// and the fuzz harness can play whole sessions in their own process.
#pragma once

int spellduel_main();
