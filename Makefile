# make run: install what is missing, build, start the program.
# make test: install what is missing, build, run every test; then build the
#   same tests with AddressSanitizer and UndefinedBehaviorSanitizer into
#   build-sanitize/ and run all but the end-to-end ones there.
# make bench: build and run the benchmarks.
# make soak: ten minutes of the real window (SOAK_SECONDS=… for another length);
#   prints its memory, descriptors and objects and whether they stayed steady.

BUILD := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
SANITIZE_BUILD := build-sanitize
SANITIZE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_SANITIZE=ON
# The first report ends the test that caused it.
SANITIZE_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp

.PHONY: deps configure build run test test-sanitize bench soak format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	$(BUILD)/bin/spirala

test: build
	ctest --test-dir $(BUILD) --output-on-failure
	@$(MAKE) --no-print-directory test-sanitize

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(SANITIZE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD)
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_BUILD) --label-exclude e2e --output-on-failure

bench: configure
	@cmake --build $(BUILD) --target benchmarks
	@bench/run $(BUILD)

SOAK_SECONDS ?= 600
soak: configure
	@cmake --build $(BUILD) --target soak
	$(BUILD)/bin/soak $(SOAK_SECONDS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
