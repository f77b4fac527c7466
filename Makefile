# Front door of the project. `make test` is what CI runs.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
CMAKE_FLAGS ?=

.PHONY: all deps configure build test test-format test-main test-asan test-tsan bench play clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCHECKERS_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The browser tests build the site first (make web); the SDL2 it links is
# built once and kept in build-web/sdl2.
test: test-format test-main test-asan test-tsan test-fuzz test-web

# Every C++ file as clang-format writes it (scripts/check-format.sh --fix mends them).
test-format: deps
	@scripts/check-format.sh

test-main: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report aborts the test that raised it, so it fails the run.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCHECKERS_WERROR=ON -DCHECKERS_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target checkers_tests
	@ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE no-sanitize

# The suites whose code hands work to threads of its own (the save writer, the
# screenshot and picture writers, the pictures drawn side by side) under
# ThreadSanitizer, in a build of their own with only their programs: a data race
# or a lock taken in two orders aborts the test that ran into it, so it fails the run.
TSAN_SUITES := platform_tests profile_tests sdl_tests content_tests
empty :=
space := $(empty) $(empty)
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHECKERS_WERROR=ON -DCHECKERS_TSAN=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_SUITES)
	@TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
		ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -L '^($(subst $(space),|,$(TSAN_SUITES)))$$' -LE no-sanitize

# Every reader of outside input under libFuzzer (clang, in build-fuzz), seeded with
# files the game's own writers write: a short fixed run in make test, a long one on demand.
.PHONY: test-fuzz fuzz
test-fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz -runs=20000

fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz -max_total_time=300

# The desktop's benchmarks, then the browser's figures beside them: one after
# the other, never at once, so neither measures the other's load.
.PHONY: bench-native
bench: bench-native
	@$(MAKE) --no-print-directory bench-web

bench-native: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target checkers-bench
	@$(BUILD)/bench/checkers-bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json

# Installs what is missing, builds the game and opens its window.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target checkers
	@$(BUILD)/app/checkers

# The game for the browser: the site in build-web/site/ (see the README). SDL2
# for the browser is built once from Debian's source and kept in build-web/sdl2.
WEB_BUILD ?= build-web
.PHONY: web
web:
	@scripts/install-deps.sh scripts/web-packages.txt
	@JOBS=$(JOBS) scripts/build-web-sdl2.sh $(WEB_BUILD)/sdl2
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=Release -DCHECKERS_WERROR=ON \
		-DSDL2_DIR=$(abspath $(WEB_BUILD))/sdl2/install/lib/cmake/SDL2 -DCHECKERS_SITE_DIR=$(abspath $(WEB_BUILD))/site >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j $(JOBS) --target site

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) build-fuzz $(WEB_BUILD)

# The built site on http://127.0.0.1:$(PORT)/ to try in a browser.
PORT ?= 8080
.PHONY: serve test-web bench-web
serve: web
	@node web/tools/serve.mjs build-web/site --port $(PORT)

# The game in headless Chromium as a phone (390x844 CSS pixels at ratio 3, touch)
# against the built site, the same visit in Firefox ESR and WebKitGTK (phone-sized
# windows on a virtual X display), and the static server's own tests.
test-web: web
	@scripts/install-deps.sh web/tests/packages.txt
	@node --test web/tests/*.test.mjs

# The browser's figures beside the desktop's (from build/bench.json of the
# same make bench): run by make bench after its own. BASELINE=DIR measures an
# earlier build (its site in DIR/site, its desktop game DIR/checkers) beside this one.
bench-web: web configure
	@scripts/install-deps.sh web/tests/packages.txt
	@cmake --build $(BUILD) -j $(JOBS) --target checkers
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j $(JOBS) --target checkers-search-timing
	@node web/tools/bench.mjs --native $(BUILD) $(if $(BASELINE),--baseline $(BASELINE))
