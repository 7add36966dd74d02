# A thin front over CMake. `make play` builds the game and starts it; `make test`
# builds and runs every test.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: play build test clean install package lint bench

play: build
	./$(BUILD)/spellduel

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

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

# The benchmarks, in a Release build of their own; prints one table.
bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSPELLDUEL_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target spellduel_bench
	./build-bench/bench/spellduel_bench
