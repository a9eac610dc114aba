# make run: install what is missing, build, start the program.
# make test: install what is missing, build, run every test.
# make bench: build and run the benchmarks.
# make fuzz: build the ParseNumber fuzz target with clang into build-fuzz/ and
#   run it for FUZZ_SECONDS (60) on build-fuzz/corpus, a scratch corpus kept
#   between runs beside the committed seeds; make test runs it for 15 s after
#   the other tests, from the seeds alone.
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/.

ifeq ($(SANITIZE),1)
BUILD := build-sanitize
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_SANITIZE=ON
export LSAN_OPTIONS := suppressions=$(CURDIR)/scripts/lsan.supp
export UBSAN_OPTIONS := print_stacktrace=1
else
BUILD := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
endif

.PHONY: deps configure build run test bench format clean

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
	@$(MAKE) --no-print-directory fuzz-short

bench: configure
	@cmake --build $(BUILD) --target benchmarks
	@bench/run $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The fuzz target: its own clang build with only the model in it.
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: fuzz-build fuzz fuzz-short fuzz-clean

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD)

fuzz: fuzz-build
	@tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus

fuzz-short: fuzz-build
	@rm -rf $(FUZZ_BUILD)/corpus-short
	@tests/fuzz/run $(FUZZ_BUILD) 15 $(FUZZ_BUILD)/corpus-short

clean: fuzz-clean
fuzz-clean:
	rm -rf $(FUZZ_BUILD)

clean:
	rm -rf build build-sanitize
