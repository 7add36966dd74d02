# A thin front over CMake. `make play` builds the game and starts it; `make test`
# builds and runs every test, `make check` the fast ones.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)
# CMake's makefiles run make within make: no "Entering directory" for each.
MAKEFLAGS += --no-print-directory

.PHONY: play play-keys build check test clean install package package-test lint bench bench-quick \
	sanitize fuzz valgrind web play-web web-test web-tools

# Only the program played, in a build of its own without tests or benchmarks (so playing
# needs no GoogleTest), built quietly: the first line the player sees is the main menu.
# The build's log is shown only when it fails.
PLAY_BUILD := build-play
define build_and_start
@mkdir -p $(PLAY_BUILD)
@{ cmake -S . -B $(PLAY_BUILD) -DCMAKE_BUILD_TYPE=Release -DSPELLDUEL_TESTS=OFF \
	-DSPELLDUEL_BENCH=OFF && cmake --build $(PLAY_BUILD) -j $(JOBS) --target $(1); } \
	> $(PLAY_BUILD)/play.log 2>&1 || { cat $(PLAY_BUILD)/play.log; \
	echo "make: the build failed; its log is above and in $(PLAY_BUILD)/play.log"; exit 1; }
@./$(PLAY_BUILD)/$(1)
endef

play:
	$(call build_and_start,spellduel)

# The same game with the real arrow keys.
play-keys:
	$(call build_and_start,spellduel-keys)

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# The fast tests alone (CTest label `check`: no real terminal, no Debian tools), the
# ones the package build runs too: seconds, for the edit-build-test loop.
check: build
	ctest --test-dir $(BUILD) -L check --output-on-failure --no-tests=error -j $(JOBS)

# Every test: the CTest suite of the build, after the Debian package built and checked,
# then the web build's.
test: build package-test
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)
	@$(MAKE) web-test

# The web build: the game compiled to WebAssembly by Debian's emscripten, in a build of
# its own. emscripten 3.1.6's tools find their node modules (Debian's, in
# /usr/share/nodejs) only through NODE_PATH with a node that is not Debian's.
WEB_BUILD := build-web
SITE_BUILD := build-site
EMCMAKE := emcmake cmake -S . -DCMAKE_BUILD_TYPE=Release
web web-test: export NODE_PATH := /usr/share/nodejs

# What the web build and its tests need, each named by its Debian package.
web-tools:
	@command -v emcmake > /dev/null || { echo "make: the web build needs emscripten: apt-get install emscripten"; exit 1; }
	@command -v node > /dev/null || { echo "make: the web build needs node: apt-get install nodejs"; exit 1; }
	@command -v python3 > /dev/null || { echo "make: serving the page needs python3: apt-get install python3"; exit 1; }

# The page's folder, ready for any static host: $(SITE_BUILD)/site/.
web: web-tools
	@mkdir -p $(SITE_BUILD)
	@{ $(EMCMAKE) -B $(SITE_BUILD) -DSPELLDUEL_TESTS=OFF && \
		cmake --build $(SITE_BUILD) -j $(JOBS) --target spellduel_page; } \
		> $(SITE_BUILD)/web.log 2>&1 || { cat $(SITE_BUILD)/web.log; \
		echo "make: the web build failed; its log is above and in $(SITE_BUILD)/web.log"; exit 1; }
	@echo "make: the page is in $(SITE_BUILD)/site/"

# The page built quietly, then served on 127.0.0.1 alone until Ctrl-C.
play-web: web
	@echo "make: open the address below in a browser (Ctrl-C stops the server)"
	@python3 web/serve.py $(SITE_BUILD)/site

# The web build's tests: the wasm game under node (the shell transcripts, the suites
# that build there, 200 sessions beside the native game's, which the native build
# makes), and the page in headless Chromium, puppeteer-core installed by npm ci from
# web/package-lock.json.
web-test: web-tools build
	@test -x /usr/bin/chromium || { echo "make: the page's tests need Chromium: apt-get install chromium"; exit 1; }
	@command -v npm > /dev/null || { echo "make: the page's tests need npm: apt-get install npm"; exit 1; }
	$(EMCMAKE) -B $(WEB_BUILD) \
		-DSPELLDUEL_NATIVE_FIXED_CHANCE=$(abspath $(BUILD))/tests/spellduel_fixed_chance
	cmake --build $(WEB_BUILD) -j $(JOBS)
	cd web && npm ci --no-audit --no-fund --loglevel=error
	ctest --test-dir $(WEB_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# Every test again, built with AddressSanitizer and UBSan.
sanitize:
	cmake --workflow --preset sanitize

# A minute of fuzzing whole sessions (clang's libFuzzer); any finding fails, and its
# input is left in build-fuzz/findings/.
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS := 60
# spellduel-keys' logic (key decoder, model, player's side) gets its own quarter minute
# after that.
KEYS_FUZZ_SECONDS := 15
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DSPELLDUEL_FUZZ=ON -DSPELLDUEL_TESTS=OFF -DSPELLDUEL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target spellduel_fuzz spellduel_keys_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/findings
	$(FUZZ_BUILD)/fuzz/spellduel_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
		-max_len=4096 -print_final_stats=1 -dict=fuzz/session.dict \
		-artifact_prefix=$(FUZZ_BUILD)/findings/ $(FUZZ_BUILD)/corpus fuzz/corpus
	mkdir -p $(FUZZ_BUILD)/keys-corpus
	$(FUZZ_BUILD)/fuzz/spellduel_keys_fuzz -max_total_time=$(KEYS_FUZZ_SECONDS) -max_len=4096 \
		-print_final_stats=1 -dict=fuzz/keys.dict -artifact_prefix=$(FUZZ_BUILD)/findings/ \
		$(FUZZ_BUILD)/keys-corpus fuzz/keys-corpus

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

# The Debian packages, source and binary, built by debhelper (debian/) with
# dpkg-buildpackage, which writes next to the tree it builds: so it builds a copy of the
# files git tracks, as they are in the working tree (committed or not; a new file once
# added), in $(PACKAGE_BUILD)/, then copies spellduel_<version>_<arch>.deb here. The
# copy's modes are git's, whatever umask the tree was checked out with: rw-r--r--, and
# rwxr-xr-x for directories and what is executable; debian.tar.xz takes them from there.
# The
# upstream tarball, spellduel_<upstream version>.orig.tar.gz, is made from the same
# files but debian/, reproducibly: in name order, owned by root, dated by the changelog's
# latest entry, compressed without a name or a time. The build's log stays in
# $(PACKAGE_BUILD)/build.log, shown only when the build fails.
PACKAGE_BUILD := build-package
package:
	@rm -rf $(PACKAGE_BUILD)
	@mkdir -p $(PACKAGE_BUILD)/spellduel
	@git ls-files -z | tar --null --files-from=- --ignore-failed-read -cf - | \
		tar -xf - -C $(PACKAGE_BUILD)/spellduel
	@chmod -R u=rwX,go=rX $(PACKAGE_BUILD)/spellduel
	@cd $(PACKAGE_BUILD) && upstream=$$(dpkg-parsechangelog -l spellduel/debian/changelog \
		-SVersion | sed 's/-[^-]*$$//') && \
		tar --sort=name --mtime=@$$(dpkg-parsechangelog -l spellduel/debian/changelog \
		-STimestamp) --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX \
		--exclude=spellduel/debian --transform="s,^spellduel,spellduel-$$upstream," \
		-cf - spellduel | gzip -9n > spellduel_$$upstream.orig.tar.gz
	@cd $(PACKAGE_BUILD)/spellduel && dpkg-buildpackage -us -uc -j$(JOBS) > ../build.log 2>&1 || \
		{ cat ../build.log; echo "make: the package build failed; its log is above and in" \
		"$(PACKAGE_BUILD)/build.log"; exit 1; }
	@cp $(PACKAGE_BUILD)/spellduel_*.deb .
	@echo "make: built $$(cd $(PACKAGE_BUILD) && echo spellduel_*.dsc spellduel_*.deb) (log: $(PACKAGE_BUILD)/build.log)"

# The package's installed layout, the validators Debian uses on both packages, and the
# packaged game played, on the .deb and .dsc that `make package` built.
package-test: package
	tests/package/deb_test.sh $(PACKAGE_BUILD)/spellduel_*.deb $(PACKAGE_BUILD)/spellduel_*.dsc \
		$(PACKAGE_BUILD)/spellduel_*.changes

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
# then hyperfine's start-up (on closed input, which leaves at the main menu) beside the
# menu's three lines alone, and the long session beside its transcript replayed through
# std::cout on libstdc++'s file buffer and on the game's own, with one write(2) a line
# and the session's rolls, and with one write(2) a line alone, the least any program can
# do (the summary says how many times faster the fastest ran). `make bench-quick` runs
# each once, to show that they still run; its figures mean nothing.
BENCH_BUILD := build-bench
BENCH_FLAGS :=
HYPERFINE_FLAGS := --warmup 3
bench-quick: BENCH_FLAGS := --benchmark_min_time=0.001
bench-quick: HYPERFINE_FLAGS := --runs 1
PAGE_LOADS := 10
bench-quick: PAGE_LOADS := 1
bench bench-quick:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DSPELLDUEL_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target spellduel_bench
	$(BENCH_BUILD)/bench/spellduel_bench $(BENCH_FLAGS)
	cd $(BENCH_BUILD)/bench && \
	hyperfine $(HYPERFINE_FLAGS) -N -n start-up ../spellduel \
		-n 'menu baseline' ./spellduel_menu_baseline && \
	hyperfine $(HYPERFINE_FLAGS) -n 'session of 10000 encounters' \
		'../spellduel < session-input.txt' \
		-n 'replay, file buffer' './spellduel_replay_baseline filebuf < session-transcript.txt' \
		-n 'replay, lean buffer' './spellduel_replay_baseline lean < session-transcript.txt' \
		-n 'write(2) + rolls' './spellduel_replay_baseline write+rolls < session-transcript.txt' \
		-n 'write(2) baseline' './spellduel_replay_baseline write < session-transcript.txt'
# (A step of its own.) spellduel-keys: the seconds of a 1 MB paste at the main menu,
# bracketed and plain, in a real terminal (tmux).
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target spellduel-keys
	bash tests/terminal/keys_test.sh $(BENCH_BUILD)/spellduel-keys paste | grep 'MB paste'
# (A step of its own.) The page, as `make web` builds it, in headless Chromium: the
# gzipped size of what it loads, the time from navigation to the first question, and
# from a key to its frame (web/page_bench.mjs; bench-quick loads it once).
	@$(MAKE) web
	cd web && npm ci --no-audit --no-fund --loglevel=error
	node web/page_bench.mjs $(SITE_BUILD)/site $(PAGE_LOADS)
