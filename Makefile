# SPDX-License-Identifier: MIT
# make run: install what building and running need, build the program, start it.
# make test: install what is missing, build, run every test; then build the
#   same tests with AddressSanitizer and UndefinedBehaviorSanitizer into
#   build-sanitize/ and run the model and window tests there; then fuzz for
#   15 s. Prints the time of each phase at the end. Independent tests run
#   CTEST_JOBS (2) at a time.
# make test-sanitize: only the sanitizer pass (build and tests).
# make bench: build and run the benchmarks (BENCH_DISPLAY=N: their X servers
#   on displays N and N+1).
# make fuzz: build the ParseNumber fuzz target with clang into build-fuzz/ and
#   run it for FUZZ_SECONDS (60) on build-fuzz/corpus, a scratch corpus kept
#   between runs beside the committed seeds; make test runs it for 15 s after
#   the other tests, from the seeds alone.
# make install PREFIX=DIR: build, install into DIR (default /usr/local); DESTDIR=DIR stages it.
# make package: build, make the Debian package in build/.
# make reproducible: build the package in two fresh folders and compare them.
# make test-debian13: make test of the last commit in a fresh Debian 13 root
#   (scripts/debian-root), its X servers and buses in a network namespace of
#   their own so that they cannot meet the host's.
# Other processors and systems, each in a fresh Debian root made by
# scripts/debian-root from the last commit (of the release scripts/cross
# --release names: the target's own, or CROSS_RELEASE, or scripts/cross's
# default), with `scripts/cross TARGET test|package|bench` inside; nothing
# is installed on this machine. scripts/cross's table holds the targets and
# what each can do; the build's CMake files what each cannot run, which
# scripts/cross --not-run TARGET lists:
# make test-arm64: the program and its tests cross-built for arm64; the model
#   and window tests run under qemu-aarch64.
# make package-arm64: the arm64 Debian package, checked as make test checks
#   the amd64 one, lintian included; written into build-arm64/ (as
#   make package-TARGET writes into build-TARGET/).
# make test-windows: in a Debian 13 root, Qt for Windows (built from Debian's
#   source once, then from the cache beside the roots), the program and its
#   tests built with mingw-w64; the model and window tests run under wine.
# make package-windows: the portable zip and the installer, tried under
#   wine; written into build-windows/.
# make test-web: in a Debian 13 root, Qt for WebAssembly (built from Debian's
#   source once, then from the cache), the program built with emscripten;
#   the model's tests under node, the program's in headless Chromium.
# make package-web: the page's folder as build-web/spirala-VERSION-web.zip,
#   tried in Chromium.
# make run-web: make package-web, then the zip unpacked into build-web/site
#   and served on 127.0.0.1 (WEB_PORT, 8000) until Ctrl+C.
# make bench-web: the page's benchmarks in headless Chromium, in the web
#   target's root.
# The first run of a release also makes its root. The README gives the times.

BUILD := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
SANITIZE_BUILD := build-sanitize
SANITIZE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_SANITIZE=ON
# The first report ends the test that caused it.
SANITIZE_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp

PREFIX ?= /usr/local

# Time stamps that end up in what the build makes (the resources built into the
# program, the package's files): the last commit's, unless the caller gives one.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: deps configure build run test test-run test-sanitize sanitize-build test-sanitize-run \
	bench install package reproducible format clean test-debian13

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DSPIRALA_TESTS=ON >/dev/null

build: configure
	@cmake --build $(BUILD)

# Only what the program needs: its packages, its own targets.
run:
	@scripts/install-deps run
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DSPIRALA_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) --target spirala
	$(BUILD)/bin/spirala

# The tests that wait in real time leave the processors idle most of the
# time, so a few run side by side; the end-to-end tests take turns (their
# CMake files say which run alone).
CTEST_JOBS ?= 2
SUBMAKE := $(MAKE) --no-print-directory

test:
	@scripts/phases \
		'build' '$(SUBMAKE) build' \
		'tests' '$(SUBMAKE) test-run' \
		'sanitizer build' '$(SUBMAKE) sanitize-build' \
		'sanitizer tests' '$(SUBMAKE) test-sanitize-run' \
		'fuzz build' '$(SUBMAKE) fuzz-build' \
		'fuzz, 15 s' '$(SUBMAKE) fuzz-short-run'

# The tests of an existing build, without building.
test-run:
	ctest --test-dir $(BUILD) --output-on-failure -j $(CTEST_JOBS)

test-sanitize: sanitize-build
	@$(SUBMAKE) test-sanitize-run

sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(SANITIZE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD)

test-sanitize-run:
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_BUILD) --label-exclude 'e2e|package|desktop' \
		--output-on-failure -j $(CTEST_JOBS)

bench: configure
	@cmake --build $(BUILD) --target benchmarks
	@bench/run $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cmake --build $(BUILD) --target package

reproducible: deps
	@scripts/reproducible

# The packages are installed with the network; the tests run without it.
test-debian13:
	@scripts/install-deps root
	@scripts/debian-root trixie sh -c 'scripts/install-deps && exec unshare --net make test'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Asked only by make clean.
CROSS_TARGETS = $(shell scripts/cross --targets)

# ACTION-TARGET for each target of scripts/cross's table and each of its
# actions, in the target's root; the package action's files come back into
# build-TARGET/. Pattern rules: the explicit test-* rules above win over
# them. scripts/cross answers for a target or action its table does not
# have before any root is made; FORCE runs them even where a file has the
# target's name. make's built-in rules, which nothing here uses, would
# otherwise chain into them (test- from test-.o).
MAKEFLAGS += --no-builtin-rules
define cross
@scripts/cross --check $* $(1)
@scripts/install-deps root
@scripts/debian-root $(if $(filter package,$(1)),--out build-$*) \
	$$(scripts/cross --release $*) scripts/cross $* $(1)
endef
test-%: FORCE
	$(call cross,test)
package-%: FORCE
	$(call cross,package)
bench-%: FORCE
	$(call cross,bench)

.PHONY: FORCE run-web
FORCE:

WEB_PORT ?= 8000
run-web: package-web
	@scripts/serve-web $(lastword $(sort $(wildcard build-web/spirala-*-web.zip))) build-web/site $(WEB_PORT)

# The fuzz target: its own clang build with only the model in it.
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: fuzz-build fuzz fuzz-short fuzz-short-run

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD)

fuzz: fuzz-build
	@tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus

fuzz-short: fuzz-build
	@$(SUBMAKE) fuzz-short-run

fuzz-short-run:
	@rm -rf $(FUZZ_BUILD)/corpus-short
	@tests/fuzz/run $(FUZZ_BUILD) 15 $(FUZZ_BUILD)/corpus-short

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) build-reproducible \
		$(addprefix build-,$(CROSS_TARGETS))
