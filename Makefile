# A thin front over CMake. `make play` builds the game and starts it; `make test`
# builds and runs every test.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: play build test clean install package lint bench bench-quick sanitize fuzz valgrind

play: build
	./$(BUILD)/spellduel

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every test again, built with AddressSanitizer and UBSan.
sanitize:
	cmake --workflow --preset sanitize

# A minute of fuzzing whole sessions (clang's libFuzzer); any finding fails, and its
# input is left in build-fuzz/findings/.
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS := 60
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DSPELLDUEL_FUZZ=ON -DSPELLDUEL_TESTS=OFF -DSPELLDUEL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target spellduel_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/findings
	$(FUZZ_BUILD)/fuzz/spellduel_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
		-max_len=4096 -print_final_stats=1 -dict=fuzz/session.dict \
		-artifact_prefix=$(FUZZ_BUILD)/findings/ $(FUZZ_BUILD)/corpus fuzz/corpus

# The release game under valgrind's memcheck, through a long session that reaches
# every screen.
valgrind: build
	tests/hostile/valgrind_session.sh $(BUILD)/spellduel

clean:
	rm -rf $(BUILD) build-*

# `make install` puts the game, its man page, desktop entry and docs under PREFIX
# (CMake's default, /usr/local, when unset).
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package, spellduel_<version>_<arch>.deb, built from a Release build
# without tests and copied here.
package:
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DSPELLDUEL_TESTS=OFF \
		-DSPELLDUEL_BENCH=OFF
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB
	cp build-package/spellduel_*.deb .

# Formatting of every C++ file, then clang-tidy (.clang-tidy) over every file of the
# compilation database that a configure of $(BUILD) writes.
lint:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > /dev/null
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | \
		xargs clang-format --dry-run --Werror
	run-clang-tidy -p $(BUILD) -quiet -j $(JOBS) > $(BUILD)/clang-tidy.log 2>&1 || \
		{ grep -v 'warnings generated' $(BUILD)/clang-tidy.log; exit 1; }
	@echo "lint: clang-format and clang-tidy found nothing"

# The benchmarks, in a Release build of their own: Google Benchmark's in-process figures,
# then hyperfine's start-up (on closed input, which leaves at the main menu) and long
# session, each beside its baseline (the summary says how many times faster the
# baseline ran). `make bench-quick` runs each once, to show
# that they still run; its figures mean nothing.
BENCH_BUILD := build-bench
BENCH_FLAGS :=
HYPERFINE_FLAGS := --warmup 3
bench-quick: BENCH_FLAGS := --benchmark_min_time=0.001
bench-quick: HYPERFINE_FLAGS := --runs 1
bench bench-quick:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DSPELLDUEL_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target spellduel_bench
	$(BENCH_BUILD)/bench/spellduel_bench $(BENCH_FLAGS)
	cd $(BENCH_BUILD)/bench && \
	hyperfine $(HYPERFINE_FLAGS) -N -n start-up ../spellduel \
		-n 'menu baseline' ./spellduel_menu_baseline && \
	hyperfine $(HYPERFINE_FLAGS) -n 'session of 10000 encounters' \
		'../spellduel < session-input.txt' \
		-n 'replay baseline' './spellduel_replay_baseline < session-transcript.txt'
