// spellduel-keys' runs file: where it is, one line appended for each run the player
// ends, and its whole text read back. A line is appended under an advisory lock, by one
// write(2), to a file opened for appending, so that two games ending at once both get
// their lines in whole; the file is never truncated or rewritten. Every failure is told
// as a reason, for one line after the terminal is given back.
#pragma once

#include <string>

#include "runs.h"

// Where the runs file is, or why there is none.
struct RunsPlace {
    std::string path;   // the file's path; empty when there is none
    std::string reason; // why there is none
};

// The file under $XDG_STATE_HOME, or under $HOME/.local/state without it, from the
// values given (nullptr: unset); an empty or relative value counts as unset.
RunsPlace runs_place(const char* state_home, const char* home);
// runs_place of this process's environment.
RunsPlace runs_place_here();

// Appends `run` to the file at `path` as one whole line, the folder made when missing;
// a file whose last line is torn gets its newline first. Returns why it could not, or
// "" when the line is in.
std::string append_run(const std::string& path, const Run& run);
// Appends `run` to the runs file of this process's environment; why it could not, or "".
std::string record_run(const Run& run);
// The whole text of the file at `path` in `text` ("" when there is no such file);
// returns why it could not be read, or "".
std::string read_runs_file(const std::string& path, std::string& text);
// Reads the runs file of this process's environment into `text`; why it could not, or "".
std::string read_runs_here(std::string& text);

// Now, in UTC, as ISO 8601 has it: 2025-06-01T18:04:59Z.
std::string utc_now();