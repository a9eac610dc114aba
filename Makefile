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

FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test bench format clean fuzz-build fuzz fuzz-short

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

fuzz-build: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_FUZZ=ON >/dev/null
	@cmake --build build-fuzz

fuzz: fuzz-build
	@tests/fuzz/run build-fuzz $(FUZZ_SECONDS) build-fuzz/corpus

fuzz-short: fuzz-build
	@rm -rf build-fuzz/corpus-short
	@tests/fuzz/run build-fuzz 15 build-fuzz/corpus-short

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-fuzz
