// Stands in for a whole game of spellduel-keys ending, as many times as asked: each run
// appended to the file at PATH with the game's own append_run, its program field TAG,
// its encounters the run's number, counted from 0.
// Usage: runs_append PATH COUNT TAG
#include <cstdio>
#include <string>

#include "runs_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: runs_append PATH COUNT TAG\n", stderr);
        return 2;
    }
    Run run;
    run.when = utc_now();
    run.program = argv[3];
    run.cast = {{"Fire Ball", 3}, {"Tailwind CSS", 1}};
    const int count = std::stoi(argv[2]);
    for (int at = 0; at < count; ++at) {
        run.encounters = at;
        if (const std::string problem = append_run(argv[1], run); !problem.empty()) {
            std::fprintf(stderr, "runs_append: %s\n", problem.c_str());
            return 1;
        }
    }
    return 0;
}
